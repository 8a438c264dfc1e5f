/*
 * Idles a worker on an auto-reset event and counts the callers inside the wait, so other threads
 * can tell when it is idle.
 */
#include "zkx/threads/signalable_thread.h"

namespace zkx {

void SignalableThread::Signal()
{
    event_.Set();
}

bool SignalableThread::WaitForSignal(std::uint32_t milliseconds)
{
    ++waiters_;
    const bool signalled = event_.Wait(milliseconds);
    --waiters_;
    return signalled;
}

bool SignalableThread::WaitUntilWaiting() const
{
    // Twenty failed tests take about a second in all.
    for (int i = 0; i < 20; ++i) {
        if (HasWaiter())
            return true;
        Sleep(50);
    }
    return false;
}

void SignalableThread::Loop()
{
    while (!IsStopRequested())
        WaitForSignal(100);
}

} // namespace zkx
