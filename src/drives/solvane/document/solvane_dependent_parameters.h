#pragma once

#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zk {
class VariantValue;
}

namespace zkx {
class ModifiedOrCreatedCollector;
}

namespace Solvane {

class SolvaneDocumentCore;
class SolvaneParameterObjectVector;

// The properties of a Solvane document that follow other parameters:
// limits, scales and access levels. Owned by the document; GUI thread only.
class SolvaneDependentParameters {
public:
    explicit SolvaneDependentParameters(SolvaneDocumentCore& document);

    // The common step, then the variant's rules.
    void UpdateDependentParameters(zkx::NativeID id);
    void UpdateDependentStandard(zkx::NativeID id);
    void UpdateDependentE(zkx::NativeID id);
    void SetGroupAccessLevel(uint32_t group, int32_t level);

private:
    bool IsRuleTrigger(zkx::NativeID id, zkx::NativeID trigger) const;
    double TriggerValue(zkx::NativeID id) const;
    void Set(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value,
             zkx::ModifiedOrCreatedCollector* collector);
    void SetScale(zkx::NativeID id, double lo, double hi);
    void ApplyCommonStep();
    // The speed's scale, the bounds' upper limits and the setpoint's range
    // follow the maximum speed.
    void ApplyMaximumSpeed(zkx::NativeID id, zkx::NativeID trigger, const std::array<zkx::NativeID, 4>& bounds,
                           bool withUnit);
    void ApplyEMinimumSpeed(zkx::NativeID id);
    void ApplyStandardAccessLevels();
    void ApplyEAccessLevels();
    void FinishAccessLevels();

    SolvaneDocumentCore& document_;
    SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
