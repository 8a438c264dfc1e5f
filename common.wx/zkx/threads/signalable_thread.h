#pragma once

#include "zkx/threads/thread.h"
#include "zk/platform/auto_reset_event.h"

#include <atomic>
#include <cstdint>

namespace zkx {

// A thread whose idle loop sleeps on an auto-reset event, so work handed to
// it is picked up at once: the handing side signals. A signal given while
// the worker is busy stays pending and ends its next wait.
class SignalableThread : public Thread {
public:
    void Signal() override;
    // True when signalled within the time; the caller counts as a waiter
    // for the length of the wait.
    bool WaitForSignal(std::uint32_t milliseconds);
    bool HasWaiter() const { return waiters_ != 0; }
    // Up to 20 tests 50 ms apart: true once the worker sits idle in its
    // event wait and runs nothing.
    bool WaitUntilWaiting() const;

protected:
    // Waits on the event until a stop is requested; the stop's signal ends
    // the wait at once.
    void Loop() override;

private:
    zk::AutoResetEvent event_;
    std::atomic<std::int32_t> waiters_{0};
};

} // namespace zkx
