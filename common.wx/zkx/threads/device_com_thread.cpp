/*
 * Passes work from other threads to a device thread's worker, which takes it one item at a time.
 * Commands wait in a queue and value ids in one of two lists, and a signal tells a sleeping worker
 * to look again. A pass tries the queue, then the urgent ids, then the normal ids, and the loop
 * sleeps only when a pass took nothing. What handling an item means is left to two virtual
 * methods.
 */
#include "zkx/threads/device_com_thread.h"

#include <utility>

namespace zkx {

bool DeviceComThread::RequestValues(const std::vector<std::int32_t>& ids, RequestList list, std::uint32_t timeoutMs)
{
    // The add stands before the && so that it runs even after a failure: when the first of three
    // ids is locked out, the other two are still tried.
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

QueueResult DeviceComThread::QueueCommand(std::unique_ptr<ThreadCommandProcessor> command, std::uint32_t timeoutMs)
{
    QueueResult result = commands_.Push(std::move(command), timeoutMs);
    Signal();
    return result;
}

QueueResult DeviceComThread::QueueCommandReplacing(std::unique_ptr<ThreadCommandProcessor> command,
                                                   const ClearedCommandHandler& onReplaced)
{
    // The queue held a command already, so the worker is awake for it.
    if (commands_.ReplaceSameType(command)) {
        if (onReplaced)
            onReplaced(std::move(command));
        return {};
    }
    return QueueCommand(std::move(command), kQueueTakeTimeoutMs);
}

bool DeviceComThread::ClearQueues(const ClearedCommandHandler& onCleared,
                                  const std::function<void(std::int32_t)>& onIdCleared)
{
    // Each result is kept in its own variable, because chaining the calls with && would leave the
    // lists uncleared after a locked-out queue.
    const bool commandsCleared = commands_.Clear(kQueueClearTimeoutMs, onCleared);
    const bool urgentCleared = urgentIds_.Clear(onIdCleared);
    const bool normalCleared = normalIds_.Clear(onIdCleared);
    return commandsCleared && urgentCleared && normalCleared;
}

void DeviceComThread::Loop()
{
    while (!IsStopRequested()) {
        // A failed item counts as taken, so the next one follows without a pause. The bounded wait
        // brings the worker back to items it missed because their lock was held, even if no new
        // signal comes.
        if (ProcessNext() == StepResult::kNothingTaken)
            WaitForSignal(100);
    }
}

namespace {

StepResult Handled(bool succeeded)
{
    return succeeded ? StepResult::kSucceeded : StepResult::kFailed;
}

} // namespace

StepResult DeviceComThread::ExecuteQueuedCommand()
{
    // Once popped, the command belongs to this call alone, so a clear during its run cannot reach
    // it.
    const std::unique_ptr<ThreadCommandProcessor> command = commands_.Pop(kQueueTakeTimeoutMs);
    if (!command)
        return StepResult::kNothingTaken;
    return Handled(ExecuteCommand(*command));
}

StepResult DeviceComThread::ProcessRequestList1()
{
    const std::optional<std::int32_t> id = urgentIds_.PopFront();
    return id ? Handled(HandleRequest(*id)) : StepResult::kNothingTaken;
}

StepResult DeviceComThread::ProcessRequestList2()
{
    const std::optional<std::int32_t> id = normalIds_.PopFront();
    return id ? Handled(HandleRequest(*id)) : StepResult::kNothingTaken;
}

StepResult DeviceComThread::ProcessNext()
{
    for (StepResult (DeviceComThread::*step)() :
         {&DeviceComThread::ExecuteQueuedCommand, &DeviceComThread::ProcessRequestList1,
          &DeviceComThread::ProcessRequestList2}) {
        // Returning at the first item taken makes the next pass start at the queue again, so ids
        // wait for as long as commands keep coming.
        if (const StepResult result = (this->*step)(); result != StepResult::kNothingTaken)
            return result;
    }
    return StepResult::kNothingTaken;
}

bool DeviceComThread::ExecuteCommand(ThreadCommandProcessor& command)
{
    // Execute returns nothing, so here every command that has run counts as a success; a derived
    // class can override this to report a failure.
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
