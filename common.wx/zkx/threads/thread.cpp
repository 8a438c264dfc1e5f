#include "zkx/threads/thread.h"

#include "zk/platform/thread_id.h"

#include <wx/utils.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace zkx {

wxThreadError Thread::Start()
{
    std::shared_ptr<Thread> self = weak_from_this().lock();
    if (!self)
        return wxTHREAD_MISC_ERROR;
    {
        wxCriticalSectionLocker lock(startGuard_);
        if (started_)
            return wxTHREAD_RUNNING;
        started_ = true;
        running_ = true;
    }

    // A plain detached thread rather than the toolkit's: the toolkit deletes
    // the workers it still lists when it shuts down, which races a worker
    // that is freeing itself. The worker keeps the object alive until its
    // loop has ended and may free it there, when the owner has let go.
    try {
        std::thread([self = std::move(self)]() mutable {
            self->Run();
            self.reset();
        }).detach();
    } catch (const std::system_error&) {
        running_ = false;
        return wxTHREAD_NO_RESOURCE;
    }
    return wxTHREAD_NO_ERROR;
}

void Thread::RequestStop()
{
    stopRequested_ = true;
    Signal();
}

bool Thread::WaitUntilStopped(std::uint32_t count, std::uint32_t milliseconds) const
{
    // A worker ends moments after its stop, so the wait is tested in short
    // steps; what the caller allows in all stays the limit.
    constexpr std::uint64_t kStepMs = 2;
    if (count == 0)
        return false;
    const std::uint64_t allowed = std::uint64_t{count} * milliseconds;
    for (std::uint64_t slept = 0;;) {
        if (!running_)
            return true;
        if (slept >= allowed)
            return false;
        const std::uint64_t step = std::min(kStepMs, allowed - slept);
        Sleep(static_cast<std::uint32_t>(step));
        slept += step;
    }
}

void Thread::Sleep(std::uint32_t milliseconds)
{
    wxMilliSleep(milliseconds);
}

void Thread::Loop()
{
    while (!IsStopRequested())
        Sleep(100);
}

void Thread::Run()
{
    threadId_ = zk::CurrentThreadId();
    OnStart();
    Loop();
    OnExit();
    running_ = false;
}

} // namespace zkx
