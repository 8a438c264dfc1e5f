/*
 * Opens and closes the drive's link as queued work. Execute runs with the thread it is given, uses
 * the link and posts the outcome; Cancel leaves the link alone and posts the same event with the
 * result it is handed, so a caller handles one kind of answer either way.
 */
#include "drives/dravik/commands/dravik_connect_commands.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_result.h"

#include <utility>

namespace ZIV {

DravikConnectCommand::DravikConnectCommand(std::wstring portString, zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , portString_(std::move(portString))
{
}

void DravikConnectCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReply(&thread, DravikConnectInfoWxEvent(result));
}

int32_t DravikConnectCommand::Execute(DravikComThread& thread)
{
    // The bus address index is state kept in the thread, so it is set before the link is used.
    thread.SelectBusAddressIndex(0);
    const int32_t result = thread.Connect(portString_);
    // What was queued behind a failed connect would each try the link
    // again; its callers hear at once that the drive is offline.
    if (result != kZivOk)
        thread.CancelQueued(kZivOffline, DravikComThread::QueuedReads::kAnswer);
    // Posted last: after a failure the queue has been cleared before the caller hears of it.
    PostReply(&thread, DravikConnectInfoWxEvent(result));
    return result;
}

void DravikDisconnectCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReply(&thread, DravikDisconnectInfoWxEvent(result));
}

int32_t DravikDisconnectCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    const int32_t result = thread.Disconnect();
    PostReply(&thread, DravikDisconnectInfoWxEvent(result));
    return result;
}

} // namespace ZIV
