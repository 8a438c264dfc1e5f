/*
 * Exercises a worker thread's life cycle: one start per object, stopping on request, bounded waits
 * and which thread frees the object, then the event wait that the signalable kind idles on. Small
 * subclasses count their hooks, block on a gate or finish slowly, so a test can hold a worker at a
 * chosen point. Shared atomics carry results out of objects that may already be gone when the test
 * looks.
 */
#include "zkx/threads/signalable_thread.h"
#include "zkx/threads/thread.h"

#include "zk/platform/thread_id.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <future>
#include <memory>

namespace zkx {
namespace {

// The members are atomic because the worker writes them while the test thread may read them.
class RecordingThread : public Thread {
public:
    std::atomic<int> starts{0};
    std::atomic<int> exits{0};
    std::atomic<std::uint32_t> hookThreadId{0};

protected:
    void OnStart() override
    {
        hookThreadId = zk::CurrentThreadId();
        ++starts;
    }
    void OnExit() override { ++exits; }
};

// A loop that ignores stop requests until the test opens its gate.
class StuckThread : public Thread {
public:
    // The test shares ownership of freedOn, so the destructor's note can be read after the object
    // is gone.
    StuckThread(std::shared_future<void> gate, std::shared_ptr<std::atomic<std::uint32_t>> freedOn)
        : gate_(std::move(gate)), freedOn_(std::move(freedOn))
    {
    }
    ~StuckThread() override { *freedOn_ = zk::CurrentThreadId(); }

protected:
    void Loop() override { gate_.wait(); }

private:
    std::shared_future<void> gate_;
    std::shared_ptr<std::atomic<std::uint32_t>> freedOn_;
};

TEST(Thread, RunsItsHooksAndLoopOnceOnAWorkerOfItsOwn)
{
    auto thread = std::make_shared<RecordingThread>();
    EXPECT_FALSE(thread->IsRunning());
    EXPECT_EQ(thread->GetThreadId(), 0U);

    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    EXPECT_TRUE(thread->IsRunning());
    // The first start set started_ before it returned, so this is refused however far the worker
    // has got.
    EXPECT_EQ(thread->Start(), wxTHREAD_RUNNING);

    thread->RequestStop();
    ASSERT_TRUE(thread->WaitUntilStopped(600, 50));
    EXPECT_EQ(thread->starts, 1);
    EXPECT_EQ(thread->exits, 1);
    EXPECT_NE(thread->GetThreadId(), 0U);
    EXPECT_NE(thread->GetThreadId(), zk::CurrentThreadId());
    // Run stores the id before it calls OnStart, so the hook and the getter agree.
    EXPECT_EQ(thread->hookThreadId, thread->GetThreadId());

    // Ended objects stay ended.
    EXPECT_EQ(thread->Start(), wxTHREAD_RUNNING);
    EXPECT_FALSE(thread->IsRunning());
    EXPECT_EQ(thread->starts, 1);
}

TEST(Thread, StartRefusesAnObjectWithoutSharedOwnership)
{
    // No shared_ptr owns an object on the stack, so Start finds no owner and returns before it
    // sets started_.
    RecordingThread thread;
    EXPECT_EQ(thread.Start(), wxTHREAD_MISC_ERROR);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.starts, 0);
}

TEST(Thread, WaitUntilStoppedTestsBeforeEachSleep)
{
    const auto idle = std::make_shared<RecordingThread>();
    EXPECT_FALSE(idle->WaitUntilStopped(0, 1000)) << "count 0 answers at once";
    EXPECT_TRUE(idle->WaitUntilStopped(1, 1000)) << "a never-started thread is stopped at the first test";

    std::promise<void> gate;
    auto held = std::make_shared<StuckThread>(gate.get_future().share(),
                                              std::make_shared<std::atomic<std::uint32_t>>());
    ASSERT_EQ(held->Start(), wxTHREAD_NO_ERROR);
    held->RequestStop();
    // Allows 3 ms in all, slept as a 2 ms step and then a 1 ms one, while the closed gate keeps
    // the loop from ending.
    EXPECT_FALSE(held->WaitUntilStopped(3, 1));
    gate.set_value();
    EXPECT_TRUE(held->WaitUntilStopped(3000, 10));
}

TEST(Thread, StopBeforeStartStillRunsTheHooksAndEndsAtOnce)
{
    auto thread = std::make_shared<RecordingThread>();
    // Start does not reset stopRequested_, so the loop ends at its first test with both hooks
    // still run around it.
    thread->RequestStop();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(thread->WaitUntilStopped(600, 50));
    EXPECT_EQ(thread->starts, 1);
    EXPECT_EQ(thread->exits, 1);
}

TEST(Thread, StopRightAfterStartIsNotMistakenForAnEndedWorker)
{
    // Repeated because the outcome depends on scheduling: Start sets running_ before it makes the
    // worker, so an early wait can't find it false.
    for (int round = 0; round < 200; ++round) {
        auto thread = std::make_shared<RecordingThread>();
        ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
        thread->RequestStop();
        ASSERT_TRUE(thread->WaitUntilStopped(4000, 5)) << "round " << round;
        // Once stopped, the hooks have run: the wait did not answer before
        // the worker had its turn.
        ASSERT_EQ(thread->starts, 1) << "round " << round;
        ASSERT_EQ(thread->exits, 1) << "round " << round;
    }
}

TEST(Thread, AbandonedThreadIsFreedOnItsWorkerWhenItsLoopEnds)
{
    std::promise<void> gate;
    auto freedOn = std::make_shared<std::atomic<std::uint32_t>>(0);
    auto thread = std::make_shared<StuckThread>(gate.get_future().share(), freedOn);
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);

    thread->RequestStop();
    // The wait gives up after 30 ms because the gate is closed; the reset below then leaves the
    // worker holding the last reference.
    ASSERT_FALSE(thread->WaitUntilStopped(3, 10));
    const std::weak_ptr<Thread> watch = thread;
    thread.reset();
    Thread::Sleep(20);
    EXPECT_FALSE(watch.expired()) << "the worker keeps its object";
    EXPECT_EQ(*freedOn, 0U);

    gate.set_value();
    // The weak pointer expires before the destructor's body runs: wait for
    // the body itself.
    ASSERT_TRUE(zktest::WaitUntil([&] { return *freedOn != 0; }));
    const std::uint32_t freedBy = *freedOn;
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(freedBy, 0U);
    EXPECT_NE(freedBy, zk::CurrentThreadId());
}

// Thread-local state that takes a while to go when its thread ends, as a
// library's per-thread records do.
struct SlowToFreeLocalState {
    std::shared_ptr<std::atomic<bool>> freed;
    ~SlowToFreeLocalState()
    {
        // Only ThreadWithLocalState sets the pointer, so a thread that never ran its OnStart ends
        // without the delay.
        if (!freed)
            return;
        // Long enough that a wait returning before the thread was joined would find freed still
        // false.
        Thread::Sleep(200);
        *freed = true;
    }
};
thread_local SlowToFreeLocalState slowLocalState;

class ThreadWithLocalState : public Thread {
public:
    explicit ThreadWithLocalState(std::shared_ptr<std::atomic<bool>> freed) : freed_(std::move(freed)) {}

protected:
    // Using the variable here builds the worker's own copy, whose destructor runs when that thread
    // ends.
    void OnStart() override { slowLocalState.freed = freed_; }

private:
    std::shared_ptr<std::atomic<bool>> freed_;
};

TEST(Thread, StoppedWorkerHasLeftItsThreadSoItsOwnerFreesTheObject)
{
    auto freed = std::make_shared<std::atomic<bool>>(false);
    auto thread = std::make_shared<ThreadWithLocalState>(freed);
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    thread->RequestStop();
    ASSERT_TRUE(thread->WaitUntilStopped(1000, 10));

    // Nothing of the worker is left to race the process's exit: its
    // thread-local state is gone, and the last reference is the owner's.
    EXPECT_TRUE(*freed);
    // Linux lists each live thread of the process under this path, so a missing entry shows that
    // the thread itself has gone.
    EXPECT_FALSE(std::filesystem::exists("/proc/self/task/" + std::to_string(thread->GetThreadId())));
    EXPECT_EQ(thread.use_count(), 1);
}

// A worker busy in a long call when its stop comes, as a drive link waiting
// for an answer is.
class ThreadInALongCall : public Thread {
protected:
    void Loop() override
    {
        while (!IsStopRequested())
            Sleep(1);
        // Begins only after the stop is seen, so the worker stays busy for another 300 ms while
        // the test waits for it.
        Sleep(300);
    }
};

TEST(Thread, WorkerAskedToStopIsAwaitedAndJoined)
{
    auto thread = std::make_shared<ThreadInALongCall>();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    // The id is 0 until the worker runs, and it has to be read before the test lets go of the
    // object.
    ASSERT_TRUE(zktest::WaitUntil([&] { return thread->GetThreadId() != 0; }));
    const std::uint32_t workerId = thread->GetThreadId();
    const std::weak_ptr<Thread> watched = thread;
    thread->RequestStop();
    thread.reset();

    // What the process does before it ends: the call is finished, not cut.
    Thread::JoinStoppingWorkers(60000);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(std::filesystem::exists("/proc/self/task/" + std::to_string(workerId)));
}

TEST(SignalableThread, SignalWithoutWaiterStaysPendingAndCountsOnce)
{
    auto thread = std::make_shared<SignalableThread>();
    EXPECT_FALSE(thread->WaitForSignal(0));
    thread->Signal();
    thread->Signal();
    // The event is a flag and not a count: the second signal finds it set already, and this wait
    // clears it.
    EXPECT_TRUE(thread->WaitForSignal(0));
    EXPECT_FALSE(thread->WaitForSignal(10)) << "two signals end one wait";
    EXPECT_FALSE(thread->HasWaiter());
}

TEST(SignalableThread, SignalReleasesAWaitingThread)
{
    auto thread = std::make_shared<SignalableThread>();
    auto waited = std::async(std::launch::async, [&] { return thread->WaitForSignal(10'000); });
    // The count rises just before the wait itself; a signal that lands between the two stays
    // pending and still ends the wait.
    while (!thread->HasWaiter())
        Thread::Sleep(1);
    thread->Signal();
    EXPECT_TRUE(waited.get());
    EXPECT_FALSE(thread->HasWaiter());
}

TEST(SignalableThread, IdleWorkerWaitsOnItsEventAndStopsAtTheSignal)
{
    auto thread = std::make_shared<SignalableThread>();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    EXPECT_TRUE(thread->WaitUntilWaiting());
    // The request calls the overridden Signal, so the worker need not sit out its 100 ms wait.
    thread->RequestStop();
    EXPECT_TRUE(thread->WaitUntilStopped(600, 50));
    EXPECT_FALSE(thread->HasWaiter());
}

} // namespace
} // namespace zkx
