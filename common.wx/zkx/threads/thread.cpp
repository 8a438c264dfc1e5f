#include "zkx/threads/thread.h"

#include "zk/platform/thread_id.h"

#include <wx/utils.h>

namespace zkx {

// The toolkit thread: detached, so the toolkit deletes it when its entry
// returns. It keeps its Thread alive until the loop has ended.
class zkxLonelyThread : public wxThread {
public:
    explicit zkxLonelyThread(std::shared_ptr<Thread> owner)
        : wxThread(wxTHREAD_DETACHED), owner_(std::move(owner))
    {
    }

protected:
    ExitCode Entry() override
    {
        // The object may be freed here, on the worker, when the owner has
        // already let go of it.
        if (std::shared_ptr<Thread> owner = std::move(owner_))
            owner->Run();
        return nullptr;
    }

private:
    std::shared_ptr<Thread> owner_;
};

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

    auto* worker = new zkxLonelyThread(std::move(self));
    const wxThreadError created = worker->Create();
    if (created != wxTHREAD_NO_ERROR) {
        // The toolkit deletes only a detached thread that has run.
        delete worker;
        running_ = false;
        return created;
    }
    const wxThreadError ran = worker->Run();
    if (ran != wxTHREAD_NO_ERROR)
        running_ = false;
    return ran;
}

void Thread::RequestStop()
{
    stopRequested_ = true;
    Signal();
}

bool Thread::WaitUntilStopped(std::uint32_t count, std::uint32_t milliseconds) const
{
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!running_)
            return true;
        Sleep(milliseconds);
    }
    return false;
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
