#include "zkx/threads/timed_lock.h"

namespace zkx {

TimedLock::TimedLock(wxSemaphore& semaphore, std::uint32_t milliseconds)
    : semaphore_(semaphore), locked_(semaphore.WaitTimeout(milliseconds) == wxSEMA_NO_ERROR)
{
}

TimedLock::~TimedLock()
{
    if (locked_)
        semaphore_.Post();
}

} // namespace zkx
