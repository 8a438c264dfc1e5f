#pragma once

// One value read, made by the thread for each requested id: the id's group
// picks the service, and the reply carries the data under the group's reply
// id. A group the thread does not read answers 8 without a library call.

#include "drives/dravik/commands/dravik_command_processor.h"
#include "model/native_id.h"

namespace ZIV {

struct ZivValueBuffer;

// The result for an id whose group is not read.
constexpr int32_t kZivGroupNotServed = 8;

// Whether the id only marks a point in a run of reads, as 0x10001 marks the
// end of the initial read: group 1 but 0x10002; it reads nothing and
// answers 0 at once.
bool IsReadMarker(zkx::NativeID id);

class DravikReadValueCommand : public DravikCommandProcessor {
public:
    explicit DravikReadValueCommand(zkx::NativeID id, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    // Fills the value's data, id and layout; answers the result.
    int32_t Read(DravikComThread& thread, ZivValueBuffer& value) const;

    const zkx::NativeID id_;
};

} // namespace ZIV
