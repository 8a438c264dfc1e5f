#pragma once

#include "drives/solvane/link/solvane_records.h"
#include "model/native_id.h"

#include <cstdint>
#include <span>

namespace zkx {
class ParameterObjectObserver;
}

namespace Solvane {

class SolvaneParameterObjectVector;

// Turns the drive's information, status, variables and access replies into
// properties of the vector, telling the observer what changed, besides an
// explicit OnChanged(id, nullptr) for values whose every reply counts. Each
// answers true.
class SolvaneReplyDecoder {
public:
    explicit SolvaneReplyDecoder(SolvaneParameterObjectVector& vector) : vector_(vector) {}

    bool ApplyDriveInfo(const SolvaneInfoRecord& record, zkx::ParameterObjectObserver* observer);
    bool ApplyDriveStatus(const SolvaneStatusRecord& record, zkx::ParameterObjectObserver* observer);
    bool ApplyDriveVariables(const SolvaneVariablesRecord& record, zkx::ParameterObjectObserver* observer);
    // One word per position of the drive's parameter list; a non-zero word
    // raises the parameter's access levels.
    bool ApplyParameterAccessFlags(std::span<const int32_t> words, zkx::ParameterObjectObserver* observer);

private:
    void SetAccessLevels(zkx::NativeID id, zkx::ParameterObjectObserver* observer, bool raised);

    SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
