#pragma once

#include "zkx/threads/command_queue.h"
#include "zkx/threads/guarded_id_list.h"
#include "zkx/threads/signalable_thread.h"
#include "zkx/threads/thread_command_processor.h"
#include "zkx/threads/timed_lock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zkx {

// Which value-request list an id joins: urgent ids are read before normal
// ones. Any value other than Urgent counts as Normal.
enum class RequestList : std::int32_t { Normal = 0, Urgent = 1 };

// What one step of a loop did: nothing to take (or its list locked out), or
// the item it took and whether handling it succeeded.
enum class StepResult { kNothingTaken, kSucceeded, kFailed };

// The base of the threads that talk to a drive. Other threads hand it work
// and never wait for the drive: commands join its command queue, value ids
// one of its two request lists, and each hand-over wakes it. Its loop does
// one item per pass: a queued command, else an urgent id, else a normal id.
class DeviceComThread : public SignalableThread {
public:
    // Adds each id in order, then signals once more; true when every add got
    // its lock (true for no ids).
    virtual bool RequestValues(const std::vector<std::int32_t>& ids, RequestList list, std::uint32_t timeoutMs);
    // Adds the id unless that list holds it already, then signals; false when
    // the list's lock was not taken in time.
    virtual bool RequestValue(std::int32_t id, RequestList list, std::uint32_t timeoutMs);
    // Appends the command; when the queue's lock is not taken in time it
    // comes back unrun in the result. Signals either way.
    virtual QueueResult QueueCommand(std::unique_ptr<ThreadCommandProcessor> command, std::uint32_t timeoutMs);
    // Puts the command in the place of a queued one of exactly its class, so
    // only the latest of them runs, and hands the one replaced to
    // onReplaced; else appends and signals. A command that could not be
    // placed comes back, as from QueueCommand.
    QueueResult QueueCommandReplacing(std::unique_ptr<ThreadCommandProcessor> command,
                                      const ClearedCommandHandler& onReplaced);
    // Takes every queued command out unrun, handing each to onCleared, and
    // empties both request lists, handing each id to onIdCleared, urgent ones
    // first; a command already running is not touched. False when the queue
    // or a list could not be locked within 100 ms; that one keeps its content.
    bool ClearQueues(const ClearedCommandHandler& onCleared,
                     const std::function<void(std::int32_t)>& onIdCleared = {});

protected:
    void Loop() override;

    // The steps of a loop; each handles at most one item and waits at most
    // 50 ms for a lock, and says what became of the item.
    StepResult ExecuteQueuedCommand();
    StepResult ProcessRequestList1();
    StepResult ProcessRequestList2();
    StepResult ProcessNext();

    // The command is deleted afterwards whatever this returns.
    virtual bool ExecuteCommand(ThreadCommandProcessor& command);
    // Reads one requested value; the base has nothing to read and fails.
    virtual bool HandleRequest(std::int32_t id);

private:
    // Tests hold the locks to show what a time-out does.
    friend struct ThreadsTestAccess;

    GuardedIdList& ListFor(RequestList list);

    CommandQueue commands_;
    GuardedIdList urgentIds_;
    GuardedIdList normalIds_;
};

} // namespace zkx
