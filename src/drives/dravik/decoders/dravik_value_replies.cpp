/*
 * Stores single numbers under their ids in the vector, plain or scaled by a slope the vector
 * already holds. Plain values are set, stamped and reported in one go. A scaled value can also
 * drive a second one, worked out from the same raw number and kept at or above a bound read from a
 * parameter.
 */
#include "drives/dravik/decoders/dravik_value_replies.h"

#include "drives/common/value_timestamps.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_observer.h"
#include "zk/property/value_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

// The value truncated toward zero; NaN gives 0 and the rest clamps.
int32_t TruncateToInt32(double value)
{
    // Must come first: every comparison with NaN is false, so it would reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    // Both limits are exact as doubles, so whatever passes the two checks fits the cast; 5.9
    // becomes 5 and -5.9 becomes -5.
    if (value <= INT32_MIN)
        return INT32_MIN;
    if (value >= INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

// The raw number arrives under source, the result goes to driven, and the value of parameter is
// its lower bound.
struct DrivenValue {
    NativeID source;
    NativeID driven;
    NativeID parameter;
};

// These analog values also drive a second value bounded by a parameter.
constexpr DrivenValue kDrivenValues[] = {
    {kAnalogInput1RawFloatId, kAnalogInput1Id, kAnalogInput1RangeLowId},
    {kAnalogInput2RawFloatId, kAnalogInput2Id, kAnalogInput2RangeLowId},
    {kAnalogInput3RawFloatId, kAnalogInput3Id, kAnalogInput3RangeLowId},
};

} // namespace

bool DravikValueDecoder::ApplyUnsignedValue(NativeID id, uint32_t value, ParameterObjectObserver* observer)
{
    vector_.Setters().SetULongValue(id, value, observer);
    drives::StampAndNotify(vector_, id, observer);
    return true;
}

bool DravikValueDecoder::ApplySignedValue(NativeID id, int32_t value, ParameterObjectObserver* observer)
{
    vector_.Setters().SetLongValue(id, value, observer);
    drives::StampAndNotify(vector_, id, observer);
    return true;
}

bool DravikValueDecoder::ApplyFloatValue(NativeID id, double value, ParameterObjectObserver* observer)
{
    vector_.Setters().SetDoubleValue(id, value, observer);
    drives::StampAndNotify(vector_, id, observer);
    return true;
}

bool DravikValueDecoder::ApplyScaledValue(double raw, NativeID id, ParameterObjectObserver* observer)
{
    vector_.Create(id, observer);
    vector_.SetProperty(id, names::kUnscaledValue, raw, PropertySetMode::kCreateOrStore, observer);
    // The raw number is already stored at this point, so false does not mean that nothing changed.
    if (!vector_.HasProperty(id, names::kPhysSlop))
        return false;
    vector_.Setters().SetDoubleValue(id, raw * vector_.GetDouble(id, names::kPhysSlop, 0.0), observer);
    const auto* entry = std::find_if(std::begin(kDrivenValues), std::end(kDrivenValues),
                                     [id](const DrivenValue& v) { return v.source == id; });
    if (entry == std::end(kDrivenValues))
        return false;
    // A missing slope or intercept counts as 0, so without both of them lin is 0.
    const double lin = raw * vector_.GetDouble(entry->driven, names::kPhysSlop, 0.0) +
                       vector_.GetDouble(entry->driven, names::kPhysYintercept, 0.0);
    const double low = vector_.GetDouble(entry->driven, names::kLimitLo, 0.0);
    const double bound = vector_.GetDouble(entry->parameter, zkx::kValueKey, 0.0);
    // For raw -3, slope 2 and intercept 1, lin is -5. With bound 2 and low 5, r is 0 and 2 is
    // stored; with bound -1, r stays -5 and -1 is stored.
    const double r = bound >= 0 && low > 0 ? std::max(0.0, lin) : lin;
    vector_.Setters().SetDoubleValue(entry->driven, std::max(bound, r), observer);
    return true;
}

std::wstring GetEtherCatDataTypeText(const DravikParameterObjectVector& vector, NativeID id,
                                     const std::wstring& defaultText)
{
    if (!vector.HasProperty(id, names::kEthercatDataTypes))
        return defaultText;
    const zk::ValueTable table(vector.GetString(id, names::kEthercatDataTypes, std::wstring()));
    // A missing value reads as 0 and so picks the entry for 0.
    return table.GetText(TruncateToInt32(vector.GetDouble(id, zkx::kValueKey, 0.0)), defaultText);
}

} // namespace dravik
