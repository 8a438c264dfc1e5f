#pragma once

#include "zkx/threads/thread_command_processor.h"

#include <wx/thread.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace zkx {

// The first-in-first-out list of commands waiting for a device thread,
// behind a lock taken with a time-out. A command handed to it belongs to it.
// Commands leave through Pop or are deleted unrun; deletion happens after
// the lock is given back, so a command's destructor may use the queue.
class CommandQueue {
public:
    CommandQueue() = default;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Appends; false when the lock was not taken in time, and the command
    // is then deleted unrun.
    bool Push(std::unique_ptr<ThreadCommandProcessor> command, std::uint32_t timeoutMs);
    // The first command; none when the queue is empty or locked out.
    std::unique_ptr<ThreadCommandProcessor> Pop(std::uint32_t timeoutMs);
    // Puts the command in the place of the first queued one of exactly its
    // class (not a base or derived class), which is deleted unrun; true then,
    // and the command is taken. False, the command left with the caller,
    // when none matches or the lock is not taken within 50 ms.
    bool ReplaceSameType(std::unique_ptr<ThreadCommandProcessor>& command);
    // Deletes every queued command unrun; false when locked out.
    bool Clear(std::uint32_t timeoutMs);
    // Both none when the queue could not be looked at.
    std::optional<bool> IsEmpty(std::uint32_t timeoutMs) const;
    std::optional<std::size_t> Count(std::uint32_t timeoutMs) const;

private:
    // Tests hold the locks to show what a time-out does.
    friend struct ThreadsTestAccess;

    mutable wxSemaphore guard_{1, 1};
    std::deque<std::unique_ptr<ThreadCommandProcessor>> commands_;
};

} // namespace zkx
