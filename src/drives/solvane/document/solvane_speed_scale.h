#pragma once

#include "model/native_id.h"

#include <span>

namespace Solvane {

class SolvaneParameterObjectVector;

// Speed values show in Hz or min⁻¹, scaled by factors that other parameters
// of the vector set; the variant decides which parameters those are.
class SolvaneSpeedScale {
public:
    explicit SolvaneSpeedScale(const SolvaneParameterObjectVector& vector) : vector_(vector) {}

    std::span<const zkx::NativeID> SpeedValueIds() const;
    bool IsSpeedValueId(zkx::NativeID id) const;
    // The factor of a raw speed word before the display switch applies.
    double GetBaseSpeedScale() const;
    double GetSpeedScale() const;

private:
    const SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
