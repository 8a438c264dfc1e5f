#pragma once

// One value read, made by the thread for each requested id: the id's group
// picks the service, and the reply carries the data under the group's reply
// id. A group the thread does not read answers kZivGroupNotServed without a
// library call.

#include "drives/dravik/commands/dravik_command_processor.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/native_id.h"

namespace ZIV {

struct ZivValueBuffer;

// Whether the id only marks a point in a run of reads, as the read end does:
// group 1 but the refresh cycle's end; it reads nothing and answers kZivOk
// at once.
bool IsReadMarker(zkx::NativeID id);

class DravikReadValueCommand : public DravikCommandProcessor {
public:
    explicit DravikReadValueCommand(zkx::NativeID id, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;
    // The id the reply carried, once run.
    zkx::NativeID GetAnsweredId() const { return answeredId_; }
    // The reply waits with the thread's held replies: a run's values.
    void HoldReplyWhenRun() { holdReply_ = true; }

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    // Calls the group's read on the group's bus address: fills the value's
    // data, id and layout and answers the result.
    int32_t Read(DravikComThread& thread, ZivValueBuffer& value) const;

    const zkx::NativeID id_;
    zkx::NativeID answeredId_ = 0;
    bool holdReply_ = false;
};

} // namespace ZIV
