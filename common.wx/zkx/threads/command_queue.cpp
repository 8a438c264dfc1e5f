/*
 * Passes commands between threads, first in, first out, with the deque touched only under a timed
 * lock. A caller that can't get the lock in time is told so and the queue stays unchanged.
 */
#include "zkx/threads/command_queue.h"

#include "zkx/threads/timed_lock.h"

#include <typeinfo>
#include <utility>

namespace zkx {

// On a timeout the command travels back in the result, so the caller still owns it and can retry.
QueueResult CommandQueue::Push(std::unique_ptr<ThreadCommandProcessor> command, std::uint32_t timeoutMs)
{
    TimedLock lock(guard_, timeoutMs);
    if (!lock.IsLocked())
        return {std::move(command)};
    commands_.push_back(std::move(command));
    return {};
}

// Null means either an empty queue or a timeout.
std::unique_ptr<ThreadCommandProcessor> CommandQueue::Pop(std::uint32_t timeoutMs)
{
    TimedLock lock(guard_, timeoutMs);
    if (!lock.IsLocked() || commands_.empty())
        return nullptr;
    std::unique_ptr<ThreadCommandProcessor> command = std::move(commands_.front());
    commands_.pop_front();
    return command;
}

// On success the new command takes the old one's place in the order, and the caller's pointer then
// holds the old one.
bool CommandQueue::ReplaceSameType(std::unique_ptr<ThreadCommandProcessor>& command)
{
    TimedLock lock(guard_, kQueueTakeTimeoutMs);
    if (!lock.IsLocked() || !command)
        return false;
    const ThreadCommandProcessor& incoming = *command;
    for (std::unique_ptr<ThreadCommandProcessor>& queued : commands_) {
        const ThreadCommandProcessor& candidate = *queued;
        if (typeid(candidate) == typeid(incoming)) {
            queued.swap(command);
            return true;
        }
    }
    return false;
}

bool CommandQueue::Clear(std::uint32_t timeoutMs, const ClearedCommandHandler& onCleared)
{
    std::deque<std::unique_ptr<ThreadCommandProcessor>> cleared;
    {
        TimedLock lock(guard_, timeoutMs);
        if (!lock.IsLocked())
            return false;
        // Swapping keeps the lock short: the handler, or the destruction of unhandled commands,
        // runs after its release.
        cleared.swap(commands_);
    }
    if (onCleared) {
        for (std::unique_ptr<ThreadCommandProcessor>& command : cleared)
            onCleared(std::move(command));
    }
    return true;
}

std::optional<bool> CommandQueue::IsEmpty(std::uint32_t timeoutMs) const
{
    const std::optional<std::size_t> count = Count(timeoutMs);
    return count ? std::optional<bool>(*count == 0) : std::nullopt;
}

std::optional<std::size_t> CommandQueue::Count(std::uint32_t timeoutMs) const
{
    TimedLock lock(guard_, timeoutMs);
    if (!lock.IsLocked())
        return std::nullopt;
    return commands_.size();
}

} // namespace zkx
