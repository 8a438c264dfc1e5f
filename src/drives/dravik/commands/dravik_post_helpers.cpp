/*
 * Hands work from callers to the drive's thread. Commands go to its queue and value ids to its
 * request lists, while read runs are started directly. The helpers that take a pointer return
 * false for a null thread, so callers need no check of their own. True means the thread took the
 * work, not that the drive has answered; results come later as events.
 */
#include "drives/dravik/commands/dravik_post_helpers.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_connect_commands.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"

#include <memory>
#include <utility>
#include <vector>

namespace ZIV {

namespace {

// Bounds how long a caller can be held up by a hand-over.
constexpr uint32_t kHandOverTimeoutMs = 50;

bool Queue(DravikComThread& thread, std::unique_ptr<DravikCommandProcessor> command)
{
    // The queue's result is reduced to taken or not taken; the caller does not get a refused
    // command back.
    return static_cast<bool>(thread.QueueCommand(std::move(command), kHandOverTimeoutMs));
}

bool Request(DravikComThread* thread, zkx::NativeID id, zkx::RequestList list)
{
    if (thread == nullptr)
        return false;
    return thread->RequestValue(static_cast<int32_t>(GetRequestId(id)), list, kHandOverTimeoutMs);
}

} // namespace

bool QueueDravikCommand(DravikComThread& thread, std::unique_ptr<DravikCommandProcessor> command)
{
    return Queue(thread, std::move(command));
}

bool PostConnect(DravikComThread* thread, const std::wstring& portString, zkx::ReplyToken target)
{
    return thread != nullptr && Queue(*thread, std::make_unique<DravikConnectCommand>(portString, target));
}

bool PostDisconnect(DravikComThread* thread)
{
    return thread != nullptr && Queue(*thread, std::make_unique<DravikDisconnectCommand>());
}

bool PostValueRequest(DravikComThread* thread, zkx::NativeID id)
{
    return Request(thread, id, zkx::RequestList::Normal);
}

bool PostUrgentValueRequest(DravikComThread* thread, zkx::NativeID id)
{
    return Request(thread, id, zkx::RequestList::Urgent);
}

bool PostReadRun(DravikComThread* thread, DravikReadRun run, zkx::ReplyToken target)
{
    if (thread == nullptr)
        return false;
    // Starting a run returns nothing, so true below says only that there was a thread.
    thread->StartReadRun(std::move(run), target);
    return true;
}

bool PostAllParameterRequests(DravikComThread* thread)
{
    if (thread == nullptr)
        return false;
    std::vector<int32_t> ids;
    for (uint32_t index = 0; index < 600; ++index)
        ids.push_back(static_cast<int32_t>(MakeParameterId(index)));
    // One call hands over the whole list, ids for indexes 0 to 599 in rising order. With a call
    // for each id the 50 ms limits could add up to 30 s.
    return thread->RequestValues(ids, zkx::RequestList::Normal, kHandOverTimeoutMs);
}

bool PostGroup11Requests(DravikComThread* thread)
{
    if (thread == nullptr)
        return false;
    std::vector<int32_t> ids;
    for (int32_t index = 0; index < 20; ++index)
        ids.push_back(static_cast<int32_t>(zkx::MakeNativeId(kGroupErrorChronology, index)));
    return thread->RequestValues(ids, zkx::RequestList::Normal, kHandOverTimeoutMs);
}

} // namespace ZIV
