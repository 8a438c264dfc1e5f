#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zkx {

// Lock time-outs of the work queues, so that no caller blocks for long.
constexpr std::uint32_t kQueueTakeTimeoutMs = 50;
constexpr std::uint32_t kQueueClearTimeoutMs = 100;

// A one-count guard that any thread may try to take for a while. It is not
// recursive: a thread that holds it and tries again waits out its own
// time-out. Built on the standard library rather than the toolkit, whose
// semaphore traces every wait and post and so makes per-thread state on each
// worker that the toolkit tears down before the workers are joined at exit.
class TimedGuard {
public:
    TimedGuard() = default;
    TimedGuard(const TimedGuard&) = delete;
    TimedGuard& operator=(const TimedGuard&) = delete;

    // True when taken within the time-out.
    bool Take(std::uint32_t milliseconds);
    void Give();

private:
    std::mutex mutex_;
    std::condition_variable given_;
    bool taken_ = false;
};

// Takes the guard for at most the time-out and gives it back on destruction
// if it was taken.
class TimedLock {
public:
    TimedLock(TimedGuard& guard, std::uint32_t milliseconds);
    ~TimedLock();
    TimedLock(const TimedLock&) = delete;
    TimedLock& operator=(const TimedLock&) = delete;

    bool IsLocked() const { return locked_; }

private:
    TimedGuard& guard_;
    const bool locked_;
};

} // namespace zkx
