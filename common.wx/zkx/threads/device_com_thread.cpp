#include "zkx/threads/device_com_thread.h"

#include <utility>

namespace zkx {

bool DeviceComThread::RequestValues(const std::vector<std::int32_t>& ids, RequestList list, std::uint32_t timeoutMs)
{
    bool all = true;
    for (const std::int32_t id : ids)
        all = RequestValue(id, list, timeoutMs) && all;
    Signal();
    return all;
}

bool DeviceComThread::RequestValue(std::int32_t id, RequestList list, std::uint32_t timeoutMs)
{
    const bool added = ListFor(list).Add(id, timeoutMs);
    Signal();
    return added;
}

bool DeviceComThread::QueueCommand(std::unique_ptr<ThreadCommandProcessor> command, std::uint32_t timeoutMs)
{
    const bool queued = commands_.Push(std::move(command), timeoutMs);
    Signal();
    return queued;
}

bool DeviceComThread::QueueCommandReplacing(std::unique_ptr<ThreadCommandProcessor> command)
{
    // The queue held a command already, so the worker is awake for it.
    if (commands_.ReplaceSameType(command))
        return true;
    return QueueCommand(std::move(command), kQueueTakeTimeoutMs);
}

bool DeviceComThread::ClearQueues()
{
    const bool commandsCleared = commands_.Clear(kQueueClearTimeoutMs);
    const bool urgentCleared = urgentIds_.Clear();
    const bool normalCleared = normalIds_.Clear();
    return commandsCleared && urgentCleared && normalCleared;
}

void DeviceComThread::Loop()
{
    while (!IsStopRequested()) {
        if (!ProcessNext())
            WaitForSignal(100);
    }
}

bool DeviceComThread::ExecuteQueuedCommand()
{
    const std::unique_ptr<ThreadCommandProcessor> command = commands_.Pop(kQueueTakeTimeoutMs);
    if (!command)
        return false;
    ExecuteCommand(*command);
    return true;
}

bool DeviceComThread::ProcessRequestList1()
{
    const std::optional<std::int32_t> id = urgentIds_.PopFront();
    if (!id)
        return false;
    HandleRequest(*id);
    return true;
}

bool DeviceComThread::ProcessRequestList2()
{
    const std::optional<std::int32_t> id = normalIds_.PopFront();
    if (!id)
        return false;
    HandleRequest(*id);
    return true;
}

bool DeviceComThread::ProcessNext()
{
    return ExecuteQueuedCommand() || ProcessRequestList1() || ProcessRequestList2();
}

bool DeviceComThread::ExecuteCommand(ThreadCommandProcessor& command)
{
    command.Execute(*this);
    return true;
}

bool DeviceComThread::HandleRequest(std::int32_t)
{
    return false;
}

GuardedIdList& DeviceComThread::ListFor(RequestList list)
{
    return list == RequestList::Urgent ? urgentIds_ : normalIds_;
}

} // namespace zkx
