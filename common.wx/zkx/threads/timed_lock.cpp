/*
 * Holding the guard means a flag is set, not that the mutex stays locked: takers wait on a
 * condition variable until the flag clears or their time runs out.
 */
#include "zkx/threads/timed_lock.h"

#include <chrono>

namespace zkx {

bool TimedGuard::Take(std::uint32_t milliseconds)
{
    std::unique_lock lock(mutex_);
    if (!given_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !taken_; }))
        return false;
    taken_ = true;
    return true;
}

void TimedGuard::Give()
{
    {
        const std::lock_guard lock(mutex_);
        taken_ = false;
    }
    // Notified after the mutex is free, so the woken taker need not block on it.
    given_.notify_one();
}

TimedLock::TimedLock(TimedGuard& guard, std::uint32_t milliseconds) : guard_(guard), locked_(guard.Take(milliseconds))
{
}

TimedLock::~TimedLock()
{
    if (locked_)
        guard_.Give();
}

} // namespace zkx
