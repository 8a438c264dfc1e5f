#include "zkx/threads/thread.h"

#include "zk/platform/thread_id.h"

#include <wx/utils.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zkx {
namespace {

// Workers run detached from their objects, but the process keeps their
// threads: one whose loop has ended is joined when its owner sees it
// stopped, at the next start and when the process ends, so no thread is
// still freeing its object (a drive library's copy it unloads) or its
// thread-local state while the process exits. At the end, workers already
// asked to stop get a few seconds to finish the call they are in (a drive's
// answer they wait for); workers still looping after that are let go.
class WorkerThreads {
public:
    ~WorkerThreads()
    {
        JoinStopping(kExitWaitMs);
        std::lock_guard lock(mutex_);
        for (Worker& worker : workers_)
            worker.thread.detach();
    }

    void Add(std::thread thread, std::weak_ptr<Thread> object, std::shared_ptr<std::atomic<bool>> loopEnded)
    {
        JoinEnded();
        std::lock_guard lock(mutex_);
        workers_.push_back({std::move(thread), std::move(object), std::move(loopEnded)});
    }

    // A worker freeing its own object may stop another thread: it never
    // joins itself.
    void JoinEnded()
    {
        std::vector<Worker> ended;
        {
            std::lock_guard lock(mutex_);
            const std::thread::id current = std::this_thread::get_id();
            const auto firstEnded =
                std::stable_partition(workers_.begin(), workers_.end(), [current](const Worker& worker) {
                    return !*worker.loopEnded || worker.thread.get_id() == current;
                });
            std::move(firstEnded, workers_.end(), std::back_inserter(ended));
            workers_.erase(firstEnded, workers_.end());
        }
        for (Worker& worker : ended)
            worker.thread.join();
    }

    // Joins every ended worker, first waiting up to the time given for those
    // asked to stop to end.
    void JoinStopping(std::uint32_t milliseconds)
    {
        constexpr std::uint32_t kStepMs = 5;
        for (std::uint32_t waited = 0; waited < milliseconds && AnyStopping(); waited += kStepMs)
            Thread::Sleep(kStepMs);
        JoinEnded();
    }

private:
    static constexpr std::uint32_t kExitWaitMs = 10000;

    struct Worker {
        std::thread thread;
        std::weak_ptr<Thread> object;
        std::shared_ptr<std::atomic<bool>> loopEnded;
    };

    bool AnyStopping()
    {
        std::lock_guard lock(mutex_);
        return std::any_of(workers_.begin(), workers_.end(), [](const Worker& worker) {
            const std::shared_ptr<Thread> object = worker.object.lock();
            return !*worker.loopEnded && object && object->IsStopRequested();
        });
    }

    std::mutex mutex_;
    std::vector<Worker> workers_;
};

WorkerThreads& Workers()
{
    static WorkerThreads workers;
    return workers;
}

} // namespace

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
    WorkerThreads& workers = Workers();
    std::weak_ptr<Thread> object = self;
    auto loopEnded = std::make_shared<std::atomic<bool>>(false);
    try {
        // The end is marked before running_ drops, so whoever saw the worker
        // stop finds it among the ended ones.
        std::thread worker([self = std::move(self), loopEnded]() mutable {
            self->Run();
            *loopEnded = true;
            self->running_ = false;
            self.reset();
        });
        workers.Add(std::move(worker), std::move(object), std::move(loopEnded));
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
        if (!running_) {
            // The worker still lets go of the object after its loop: once
            // joined, an owner that drops its reference frees the object
            // itself, never a worker racing the process's exit.
            Workers().JoinEnded();
            return true;
        }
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
}

void Thread::JoinStoppingWorkers(std::uint32_t milliseconds)
{
    Workers().JoinStopping(milliseconds);
}

} // namespace zkx
