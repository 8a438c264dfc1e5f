/*
 * Recalculates speed values already in the vector after a setting that affects them has changed.
 * Each number is divided by the factor stored beside it to regain the raw one, multiplied by the
 * factor SolvaneSpeedScale gives now, and stored together with that new factor. The next round
 * relies on this pair, so value and factor have to be changed together. Changed objects are
 * reported to the observer, if there is one, and marked in the vector.
 */
#include "drives/solvane/document/solvane_speed_rescaling.h"

#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_replace_number.h"
#include "drives/solvane/document/solvane_speed_scale.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object_observer.h"

#include <cmath>
#include <string>

namespace Solvane {
namespace {

namespace speed_names = zkx::ParameterAttributeNames;

constexpr const wchar_t* kPerMinuteUnit = L"min\u207B\u00B9";
constexpr const wchar_t* kHertzUnit = L"Hz";

} // namespace

void SolvaneSpeedRescaling::RescaleSpeedValue(NativeID id, ParameterObjectObserver* observer)
{
    if (!vector_.Contains(id))
        return;
    // Has to be read before the new factor replaces it, since the value and both limits are still
    // scaled by the old one.
    const double oldFactor = vector_.GetDouble(id, speed_names::kScalingfactor, 0.0);
    const NativeID switchId =
        vector_.Kind().IsSolvaneStandardVector() ? kSolvaneStandardDisplaySwitchId : kSolvaneEDisplaySwitchId;
    const bool perMinute = vector_.GetDouble(switchId, zkx::kValueKey, 0.0) > 0;
    const auto mode = zk::PropertySetMode::kCreateOrStore;
    vector_.SetProperty(id, zkx::kPrecKey, int32_t{perMinute ? 0 : 1}, mode, nullptr);
    vector_.SetProperty(id, zkx::kUnitKey, std::wstring(perMinute ? kPerMinuteUnit : kHertzUnit), mode, nullptr);
    const double newFactor = SolvaneSpeedScale(vector_).GetSpeedScale();
    // Without a factor there is no raw value to convert: the values stay.
    if (oldFactor != 0 && std::isfinite(oldFactor)) {
        // Raw 3000 held as 50 under a factor of 1/60 becomes 1500 when the new factor is 0.5.
        const double raw = vector_.GetDouble(id, zkx::kValueKey, 0.0) / oldFactor;
        const double lower = vector_.GetDouble(id, speed_names::kLimitLo, 0.0) / oldFactor;
        const double upper = vector_.GetDouble(id, speed_names::kLimitHi, 0.0) / oldFactor;
        ReplaceNumber(vector_, id, zkx::kValueKey, raw * newFactor, nullptr);
        // Limits are rescaled only where they exist, so the 0 read above for a missing one does
        // not turn into a real limit of 0.
        if (vector_.HasProperty(id, speed_names::kLimitLo))
            ReplaceNumber(vector_, id, speed_names::kLimitLo, lower * newFactor, nullptr);
        if (vector_.HasProperty(id, speed_names::kLimitHi))
            ReplaceNumber(vector_, id, speed_names::kLimitHi, upper * newFactor, nullptr);
    }
    vector_.SetProperty(id, speed_names::kScalingfactor, newFactor, mode, nullptr);
    if (vector_.HasProperty(id, speed_names::kPhysSlop))
        vector_.SetProperty(id, speed_names::kPhysSlop, newFactor, mode, nullptr);
    if (observer != nullptr)
        observer->OnChanged(id, nullptr);
    vector_.MarkObject(id);
}

void SolvaneSpeedRescaling::RescaleAllSpeedValues(ParameterObjectObserver* observer)
{
    // The span refers to the variant's id list and not to the temporary scale object, so it stays
    // valid through the loop.
    for (NativeID id : SolvaneSpeedScale(vector_).SpeedValueIds())
        RescaleSpeedValue(id, observer);
}

void SolvaneSpeedRescaling::ApplyESpeedLimits(ParameterObjectObserver* observer)
{
    if (vector_.Kind().IsSolvaneStandardVector())
        return;
    const double maximum = vector_.GetDouble(kEMaximumSpeedId, zkx::kValueKey, 0.0);
    // A maximum of 1500 gives limits of -1500 and 1500. The first id the vector lacks ends the
    // whole loop.
    for (NativeID id : kSolvaneESpeedLimitIds) {
        if (!vector_.Contains(id))
            return;
        ReplaceNumber(vector_, id, speed_names::kLimitLo, -maximum, nullptr);
        ReplaceNumber(vector_, id, speed_names::kLimitHi, maximum, nullptr);
        if (observer != nullptr)
            observer->OnChanged(id, nullptr);
        vector_.MarkObject(id);
    }
}

} // namespace Solvane
