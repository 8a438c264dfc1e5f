#pragma once

#include "model/native_id.h"

namespace zkx {
class ParameterObjectObserver;
}

namespace Solvane {

class SolvaneParameterObjectVector;

// Brings the vector's speed values to the scale and unit the current settings
// give them, after a reply or an edit changed those settings.
class SolvaneSpeedRescaling {
public:
    explicit SolvaneSpeedRescaling(SolvaneParameterObjectVector& vector) : vector_(vector) {}

    void RescaleSpeedValue(zkx::NativeID id, zkx::ParameterObjectObserver* observer);
    void RescaleAllSpeedValues(zkx::ParameterObjectObserver* observer);
    // E variant only: the speed limits follow the maximum speed.
    void ApplyESpeedLimits(zkx::ParameterObjectObserver* observer);

private:
    SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
