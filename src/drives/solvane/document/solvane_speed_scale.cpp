/*
 * Works out the factor that turns a raw speed word into the shown number, and which ids count as
 * speeds. The base factor follows from the variant and, in the E variant, from the speed
 * reference; GetSpeedScale then adjusts it by the display switch. Nothing is cached, so a call
 * reflects the vector's current values.
 */
#include "drives/solvane/document/solvane_speed_scale.h"

#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/parameter_keys.h"

#include <algorithm>

namespace Solvane {
namespace {

constexpr double kHertzScale = 1.0 / 60.0;

} // namespace

std::span<const NativeID> SolvaneSpeedScale::SpeedValueIds() const
{
    if (vector_.Kind().IsSolvaneStandardVector())
        return kSolvaneStandardSpeedValueIds;
    return kSolvaneESpeedValueIds;
}

bool SolvaneSpeedScale::IsSpeedValueId(NativeID id) const
{
    const std::span<const NativeID> ids = SpeedValueIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

double SolvaneSpeedScale::GetBaseSpeedScale() const
{
    if (vector_.Kind().IsSolvaneStandardVector())
        return kHertzScale;
    const double range = vector_.GetDouble(kSolvaneESpeedReferenceId, zkx::kValueKey, 0.0);
    // Both bounds are exclusive: raw 3000 comes out as 200 for a reference above 200, as 100 for
    // exactly 200, and as 50 up to 100.
    if (range > 200)
        return 1.0 / 15.0;
    if (range > 100)
        return 1.0 / 30.0;
    return kHertzScale;
}

double SolvaneSpeedScale::GetSpeedScale() const
{
    const bool standard = vector_.Kind().IsSolvaneStandardVector();
    const NativeID switchId = standard ? kSolvaneStandardDisplaySwitchId : kSolvaneEDisplaySwitchId;
    const NativeID referenceId = standard ? kSolvaneStandardSpeedReferenceId : kSolvaneESpeedReferenceId;
    const double base = GetBaseSpeedScale();
    // The negated comparison also sends a NaN to the base scale.
    if (!(vector_.GetDouble(switchId, zkx::kValueKey, 0.0) > 0))
        return base;
    // A switch below 0.5 reads 0 as an integer, and c may come out 0: both
    // keep the base scale rather than divide by zero.
    const int64_t displaySwitch = vector_.GetLong(switchId, zkx::kValueKey, 0);
    if (displaySwitch == 0)
        return base;
    // The division drops its remainder: reference 50 and switch 1450 give 3000 / 1450 = 2, so a
    // base of 1/60 becomes 0.5. Widening to 64 bits first keeps the product from overflowing.
    const int64_t c = int64_t{vector_.GetLong(referenceId, zkx::kValueKey, 0)} * 60 / displaySwitch;
    if (c == 0)
        return base;
    return base * 60 / static_cast<double>(c);
}

} // namespace Solvane
