#pragma once

#include "zkx/threads/thread_command_processor.h"
#include "zkx/threads/timed_lock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace zkx {

// What a hand-over did: the command is queued (true), or it comes back
// unrun so that its owner can answer it with a failure.
struct [[nodiscard]] QueueResult {
    std::unique_ptr<ThreadCommandProcessor> refused;
    explicit operator bool() const { return refused == nullptr; }
};

// Gets each command a clear takes out of a queue, unrun, so that its owner
// can answer it with a failure; it runs after the queue's lock is given back.
using ClearedCommandHandler = std::function<void(std::unique_ptr<ThreadCommandProcessor>)>;

// The first-in-first-out list of commands waiting for a device thread,
// behind a lock taken with a time-out. A command handed to it belongs to it
// until it leaves through Pop or a clear; none is dropped unseen, except
// what still waits when the queue itself goes.
class CommandQueue {
public:
    CommandQueue() = default;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Appends; when the lock is not taken in time the command comes back.
    QueueResult Push(std::unique_ptr<ThreadCommandProcessor> command, std::uint32_t timeoutMs);
    // The first command; none when the queue is empty or locked out.
    std::unique_ptr<ThreadCommandProcessor> Pop(std::uint32_t timeoutMs);
    // Puts the command in the place of the first queued one of exactly its
    // class (not a base or derived class); true then, and command holds the
    // one it replaced, unrun. False, the command left with the caller, when
    // none matches or the lock is not taken within 50 ms.
    bool ReplaceSameType(std::unique_ptr<ThreadCommandProcessor>& command);
    // Takes out every queued command, in queue order, and hands each to
    // onCleared (none: deleted unrun); false when locked out.
    bool Clear(std::uint32_t timeoutMs, const ClearedCommandHandler& onCleared);
    // Both none when the queue could not be looked at.
    std::optional<bool> IsEmpty(std::uint32_t timeoutMs) const;
    std::optional<std::size_t> Count(std::uint32_t timeoutMs) const;

private:
    // Tests hold the locks to show what a time-out does.
    friend struct ThreadsTestAccess;

    mutable TimedGuard guard_;
    std::deque<std::unique_ptr<ThreadCommandProcessor>> commands_;
};

} // namespace zkx
