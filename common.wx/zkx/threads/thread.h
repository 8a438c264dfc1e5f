#pragma once

#include <wx/thread.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace zkx {

// A loop that runs once on a worker thread of its own, can be asked to stop
// and can be waited for with bounded polling.
//
// Threads are shared objects (make them with std::make_shared): the worker
// holds a reference for as long as it runs, so an owner whose bounded wait
// for a stop ran out drops its own reference and goes, and the object is
// freed only when its loop has ended, on the worker.
class Thread : public std::enable_shared_from_this<Thread> {
public:
    Thread() = default;
    virtual ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the worker. An object runs at most once: a second start gives
    // wxTHREAD_RUNNING, also after the first worker has ended. An object not
    // held by a std::shared_ptr gives wxTHREAD_MISC_ERROR and stays
    // startable. A worker the system cannot make gives wxTHREAD_NO_RESOURCE
    // and leaves the object unstartable.
    wxThreadError Start();
    // Never undone; a stop requested before the worker first runs still
    // ends its loop at the first test.
    void RequestStop();
    // True from a successful Start until the loop has ended, so a stop and
    // wait issued before the worker first runs does not take it for stopped.
    bool IsRunning() const { return running_; }
    bool IsStopRequested() const { return stopRequested_; }
    // Waits up to count sleeps of that length, testing every few
    // milliseconds; true as soon as the thread is not running and its
    // worker has left it, false when the whole time has passed (at once for
    // a count of 0).
    bool WaitUntilStopped(std::uint32_t count, std::uint32_t milliseconds) const;
    // The worker's operating-system id, 0 before it first runs.
    std::uint32_t GetThreadId() const { return threadId_; }

    static void Sleep(std::uint32_t milliseconds);
    // Waits up to the time given for the workers asked to stop to end their
    // loops, then until every ended one has also left its thread; the
    // process does so, with a few seconds, when it ends.
    static void JoinStoppingWorkers(std::uint32_t milliseconds);

    // Wakes the worker; called by RequestStop.
    virtual void Signal() {}

protected:
    // Sleeps 100 ms at a time until a stop is requested.
    virtual void Loop();
    virtual void OnStart() {}
    virtual void OnExit() {}

private:
    void Run();

    wxCriticalSection startGuard_;
    bool started_ = false;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::uint32_t> threadId_{0};
};

} // namespace zkx
