#pragma once

#include <wx/thread.h>

#include <cstdint>

namespace zkx {

// Lock time-outs of the work queues, so that no caller blocks for long.
constexpr std::uint32_t kQueueTakeTimeoutMs = 50;
constexpr std::uint32_t kQueueClearTimeoutMs = 100;

// Takes a one-count semaphore for at most the time-out and gives it back on
// destruction if it was taken. The semaphore is not recursive: a thread
// that holds it and tries again waits out its own time-out.
class TimedLock {
public:
    TimedLock(wxSemaphore& semaphore, std::uint32_t milliseconds);
    ~TimedLock();
    TimedLock(const TimedLock&) = delete;
    TimedLock& operator=(const TimedLock&) = delete;

    bool IsLocked() const { return locked_; }

private:
    wxSemaphore& semaphore_;
    const bool locked_;
};

} // namespace zkx
