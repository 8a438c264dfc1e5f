#pragma once

#include "model/native_id.h"

#include <cstdint>
#include <vector>

namespace zkx {
class ParameterObjectObserver;
}

namespace dravik {

class DravikDocumentCore;

// The rules that keep limits, scaling and control values of a Dravik
// document consistent with the values they depend on. Owned by the
// document; GUI thread only.
class DravikDependentParameters {
public:
    explicit DravikDependentParameters(DravikDocumentCore& document) : document_(document) {}

    // Recomputes what depends on a changed value.
    void UpdateDependentParameters(zkx::NativeID id);
    void CreateControlParameters();
    // True for the three analog inputs' values.
    bool ConfigureAnalogValue(zkx::NativeID id, zkx::ParameterObjectObserver* observer);
    // kRemoteSetpointId when the vector holds it, else kSetpointId.
    zkx::NativeID GetSetpointId() const;

private:
    bool IsSettled(zkx::NativeID id) const;
    void ApplyRule(zkx::NativeID id);
    // The setpoint's band around zero and its limits follow the frequencies.
    void ApplyMinimumFrequency(double frequency);
    void ApplyMaxFrequency(double frequency);
    void Refresh(zkx::NativeID id);
    void SetScale(zkx::NativeID id, double lo, double hi);
    void ApplySpeedScale();
    void UpdateAnalogInput(zkx::NativeID trigger, zkx::NativeID value, zkx::NativeID raw, zkx::NativeID raw2);
    int32_t GetActiveDataSet() const;

    DravikDocumentCore& document_;
    std::vector<zkx::NativeID> updatePath_;
};

} // namespace dravik
