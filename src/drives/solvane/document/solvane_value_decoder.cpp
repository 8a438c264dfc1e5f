/*
 * Turns a value record from the drive into properties of the object with that id. The variant's
 * special handler gets the record first, and only what it leaves unhandled is stored the general
 * way. That works out decimal places and factor, writes them with the raw word, then the value
 * and, for parameters, its limits. Speeds finally pass through SolvaneSpeedRescaling, which builds
 * on the properties stored before.
 */
#include "drives/solvane/document/solvane_value_decoder.h"

#include "drives/common/value_timestamps.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_replace_number.h"
#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "drives/solvane/document/solvane_speed_scale.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"

#include <cmath>

namespace Solvane {
namespace {

namespace value_names = zkx::ParameterAttributeNames;

// In the E variant this further-data word shows the value as an integer.
constexpr int32_t kIntegerDisplayMark = 109;
constexpr int32_t kMaxDecimalPlaces = 9;

} // namespace

bool SolvaneValueDecoder::ApplyValueRecord(NativeID id, const SolvaneValueRecord& record,
                                           ParameterObjectObserver* observer)
{
    const bool handled = vector_.Kind().IsSolvaneStandardVector() ? ApplyStandardSpecialValue(id, record, observer)
                                                           : ApplyESpecialValue(id, record, observer);
    if (!handled)
        StoreValueRecord(id, record, observer);
    return true;
}

void SolvaneValueDecoder::StoreValueRecord(NativeID id, const SolvaneValueRecord& record,
                                           ParameterObjectObserver* observer)
{
    vector_.Create(id, observer);
    // A word outside 0 to 9 would give a scale of 0 or infinity, and a
    // division by zero on the way back to the drive.
    int32_t prec = record.w[3] >= 0 && record.w[3] <= kMaxDecimalPlaces ? record.w[3] : 0;
    double scale = 1.0 / std::pow(10.0, prec);
    // Comes after the scale is taken: with w[3] at 2 and the mark set, the factor stays 0.01 while
    // the decimal places drop to 0.
    if (vector_.Kind().IsSolvaneEVector() && record.w[5] == kIntegerDisplayMark)
        prec = 0;
    const SolvaneSpeedScale speedScale(vector_);
    const bool speed = speedScale.IsSpeedValueId(id);
    // A speed does not take its factor from w[3] but starts from the base factor, 1/60 for a
    // standard drive.
    if (speed)
        scale = speedScale.GetBaseSpeedScale();

    const auto mode = zk::PropertySetMode::kCreateOrStore;
    vector_.SetProperty(id, value_names::kRawvalue, record.w[0], mode, nullptr);
    vector_.SetProperty(id, zkx::kPrecKey, prec, mode, nullptr);
    vector_.SetProperty(id, value_names::kScalingfactor, scale, mode, nullptr);
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group == zkx::kActualValueGroup) {
        drives::StampAndNotify(vector_, id, observer);
        vector_.SetProperty(id, value_names::kPhysSlop, scale, mode, nullptr);
    }
    // A speed value always holds raw times factor, which its rescaling and
    // the write back to the drive rely on.
    if (prec == 0 && !speed) {
        ReplaceNumber(vector_, id, zkx::kValueKey, record.w[0], observer);
        if (group == zkx::kParameterGroup) {
            // The record holds the upper limit in w[1] and the lower one in w[2].
            ReplaceNumber(vector_, id, value_names::kLimitLo, record.w[2], nullptr);
            ReplaceNumber(vector_, id, value_names::kLimitHi, record.w[1], nullptr);
        }
    } else {
        // With w[3] at 1, a word of 235 is stored as 23.5, and a parameter's limits are scaled
        // alike.
        ReplaceNumber(vector_, id, zkx::kValueKey, record.w[0] * scale, observer);
        if (group == zkx::kParameterGroup) {
            ReplaceNumber(vector_, id, value_names::kLimitLo, record.w[2] * scale, nullptr);
            ReplaceNumber(vector_, id, value_names::kLimitHi, record.w[1] * scale, nullptr);
        }
    }
    vector_.Texts().UpdateDerivedProperties(id);
    // Has to come last, because it divides the stored value and limits by the stored factor: raw
    // 3000 went in as 50 under 1/60 and comes out as 1500 if the display factor is 0.5.
    if (speed)
        SolvaneSpeedRescaling(vector_).RescaleSpeedValue(id, nullptr);
}

} // namespace Solvane
