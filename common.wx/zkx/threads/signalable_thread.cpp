#include "zkx/threads/signalable_thread.h"

#include <chrono>

namespace zkx {

void SignalableThread::Signal()
{
    event_.Set();
}

bool SignalableThread::WaitForSignal(std::uint32_t milliseconds)
{
    {
        const std::lock_guard lock(waitersMutex_);
        ++waiters_;
    }
    waiting_.notify_all();
    const bool signalled = event_.Wait(milliseconds);
    --waiters_;
    return signalled;
}

bool SignalableThread::WaitUntilWaiting() const
{
    constexpr std::chrono::milliseconds kSettleLimit(1000);
    std::unique_lock lock(waitersMutex_);
    return waiting_.wait_for(lock, kSettleLimit, [this] { return waiters_ != 0; });
}

void SignalableThread::Loop()
{
    while (!IsStopRequested())
        WaitForSignal(100);
}

} // namespace zkx
