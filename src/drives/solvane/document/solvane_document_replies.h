#pragma once

#include "model/native_id.h"
#include "model/write_token.h"

#include <cstdint>
#include <vector>

namespace zkx {
class ModifiedOrCreatedCollector;
}

namespace Solvane {

class SolvaneDocumentCore;
struct SolvaneValueBuffer;

// The replies of a Solvane document's thread; GUI thread. The connect info
// decides the variant once and moves the state on, value replies store by
// group and the read-complete id ends the initial read, write replies
// answer the pending writers of the id that wait for the write with the
// reply's token. Owned by the document.
class SolvaneDocumentReplies {
public:
    explicit SolvaneDocumentReplies(SolvaneDocumentCore& document) : document_(document) {}

    void OnConnectInfo(int32_t result);
    void OnValue(const SolvaneValueBuffer& value);
    void OnValueList(const std::vector<int32_t>& values, int32_t result);
    void OnParameterSet(const SolvaneValueBuffer& value, zkx::WriteToken token);
    // A setpoint took the place of the older ones still queued, so its
    // reply answers their writers too.
    void OnSetpointReply(int32_t result, zkx::WriteToken token);
    void OnRemoteOnOffReply(int32_t result, zkx::WriteToken token);
    void OnResetDriveReply(int32_t result);
    // The PC-side control values, then the speed rule once.
    void AddControlParameters();

private:
    bool ChooseVariant(int32_t driveId);
    bool IsOtherDrive() const;
    void DetachFromOtherDrive();
    void FailConnect(int32_t result);
    void FinishIdentification();
    void OnFailedRead();
    void StoreValue(const SolvaneValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector);
    void AnswerWrite(zkx::NativeID id, zkx::WriteToken token, int32_t result,
                     zkx::WriteMatch match = zkx::WriteMatch::kOwn);

    SolvaneDocumentCore& document_;
};

} // namespace Solvane
