#include "drives/solvane/document/solvane_raw_values.h"

#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_speed_scale.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_packed_parameters.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"

#include <cmath>

namespace Solvane {
namespace {

constexpr int32_t kSmallestRawWord = -32768;
constexpr int32_t kLargestRawWord = 65535;

// A word the drive cannot take is refused rather than cut to 16 bits.
bool FitRawWord(int64_t value, uint16_t& raw)
{
    if (value < kSmallestRawWord || value > kLargestRawWord)
        return false;
    raw = static_cast<uint16_t>(value);
    return true;
}

} // namespace

bool SolvaneRawValues::GetRawValue(NativeID id, uint16_t& raw) const
{
    raw = 0;
    if (zkx::NativeIdGroup(id) != zkx::kParameterGroup)
        return false;
    if (vector_.Kind().IsSolvaneStandardVector() && FindSolvanePackedParameter(id) != nullptr)
        return PackStandardParameter(id, raw);
    return GetPlainRawValue(id, raw);
}

bool SolvaneRawValues::GetPlainRawValue(NativeID id, uint16_t& raw) const
{
    raw = 0;
    // A field travels only inside its packed parameter; alone it would be
    // reported as written while the edit never left the program.
    if (SplitSolvaneIndex(id).field > 0 && !(vector_.Kind().IsSolvaneStandardVector() && IsSolvanePackedFieldId(id)))
        return false;
    // A value neither read nor typed in would reach the drive as 0.
    if (!vector_.HasProperty(id, zkx::kValueKey))
        return false;
    if (!SolvaneSpeedScale(vector_).IsSpeedValueId(id) && (vector_.GetULong(id, zkx::kPrecKey, 0) & 0xFFFFu) == 0) {
        zk::VariantError status = zk::VariantError::Ok;
        const int64_t value =
            vector_.GetValue(id, zkx::kValueKey, zk::VariantValue(int32_t{0})).ToInt64Status(status, true);
        return status == zk::VariantError::Ok && FitRawWord(value, raw);
    }
    const double scaled = std::floor(vector_.GetDouble(id, zkx::kValueKey, 0.0) /
                                         vector_.GetDouble(id, zkx::ParameterAttributeNames::kScalingfactor, 1.0) +
                                     0.5);
    // NaN fails both tests; the range check makes the conversion defined.
    if (!(scaled >= kSmallestRawWord && scaled <= kLargestRawWord))
        return false;
    return FitRawWord(static_cast<int64_t>(scaled), raw);
}

bool SolvaneRawValues::PackStandardParameter(NativeID id, uint16_t& raw) const
{
    raw = 0;
    const SolvanePackedParameter* packed = FindSolvanePackedParameter(id);
    if (packed == nullptr)
        return false;
    uint32_t word = 0;
    for (const SolvanePackedField& field : packed->fields) {
        if (field.mask == 0)
            break;
        // A missing field would clear the drive's other settings in the word.
        uint16_t part = 0;
        if (!vector_.HasProperty(field.id, zkx::kValueKey) || !GetPlainRawValue(field.id, part))
            return false;
        word += (static_cast<uint32_t>(part) << field.Shift()) & field.mask;
    }
    raw = static_cast<uint16_t>(word);
    return true;
}

} // namespace Solvane
