#include "zkx/threads/device_com_thread.h"
#include "zkx/threads/timed_lock.h"

#include "recorded_commands.h"
#include "threads_test_access.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace zkx {
namespace {

using Strings = std::vector<std::string>;

struct Fixture {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<RecordingDeviceThread> thread = std::make_shared<RecordingDeviceThread>(journal);

    std::unique_ptr<ThreadCommandProcessor> A(const std::string& name) const
    {
        return std::make_unique<CommandA>(journal, name);
    }

    // Runs passes on the calling thread until one handles nothing.
    void RunPasses() const
    {
        while (thread->ProcessNext()) {
        }
    }

    // Stops the worker and waits for its end.
    void Stop() const
    {
        thread->RequestStop();
        ASSERT_TRUE(thread->WaitUntilStopped(100, 50));
    }
};

bool WaitUntilExpired(const std::weak_ptr<RecordingDeviceThread>& thread)
{
    for (int i = 0; i < 500 && !thread.expired(); ++i)
        Thread::Sleep(10);
    return thread.expired();
}

TEST(DeviceComThread, EachPassTakesOneItemCommandsFirstThenUrgentThenNormalIds)
{
    Fixture f;
    ASSERT_TRUE(f.thread->RequestValue(8, RequestList::Normal, 50));
    ASSERT_TRUE(f.thread->RequestValue(7, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->QueueCommand(f.A("first"), 50));
    ASSERT_TRUE(f.thread->RequestValue(9, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->QueueCommand(f.A("second"), 50));

    ASSERT_TRUE(f.thread->ProcessNext());
    EXPECT_EQ(f.journal->Entries(), (Strings{"run first", "delete first"})) << "one item per pass";

    f.RunPasses();
    EXPECT_EQ(f.journal->Entries(), (Strings{"run first", "delete first", "run second", "delete second", "read 7",
                                             "read 9", "read 8"}));
}

TEST(DeviceComThread, SelectorOneMeansUrgentAndEveryOtherValueNormal)
{
    const struct {
        std::int32_t selector;
        Strings order;
    } cases[] = {
        {1, {"read 2", "read 1"}},
        {0, {"read 1", "read 2"}},
        {2, {"read 1", "read 2"}},
        {-1, {"read 1", "read 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        Fixture f;
        ASSERT_TRUE(f.thread->RequestValue(1, RequestList::Normal, 50));
        ASSERT_TRUE(f.thread->RequestValue(2, static_cast<RequestList>(c.selector), 50));
        f.RunPasses();
        EXPECT_EQ(f.journal->Entries(), c.order);
    }
}

TEST(DeviceComThread, AnIdWaitsOncePerListButMayWaitInBoth)
{
    Fixture f;
    EXPECT_TRUE(f.thread->RequestValues({5, 6, 5}, RequestList::Normal, 50));
    EXPECT_TRUE(f.thread->RequestValue(5, RequestList::Normal, 50));
    EXPECT_TRUE(f.thread->RequestValue(6, RequestList::Urgent, 50));
    f.RunPasses();
    EXPECT_EQ(f.journal->Entries(), (Strings{"read 6", "read 5", "read 6"}));
}

TEST(DeviceComThread, EveryHandOverSignalsExceptAReplacement)
{
    Fixture f;
    const auto signalled = [&] { return f.thread->WaitForSignal(0); };

    EXPECT_TRUE(f.thread->RequestValues({}, RequestList::Normal, 50));
    EXPECT_TRUE(signalled()) << "no ids";
    EXPECT_TRUE(f.thread->RequestValue(1, RequestList::Urgent, 50));
    EXPECT_TRUE(signalled()) << "one id";
    EXPECT_TRUE(f.thread->QueueCommandReplacing(f.A("appended")));
    EXPECT_TRUE(signalled()) << "replacing with nothing to replace appends";
    EXPECT_TRUE(f.thread->QueueCommandReplacing(f.A("replacement")));
    EXPECT_FALSE(signalled()) << "the queue held a command already";

    f.RunPasses();
    EXPECT_EQ(f.journal->Entries(),
              (Strings{"delete appended", "run replacement", "delete replacement", "read 1"}));
}

TEST(DeviceComThread, LockedOutHandOversFailDeleteTheCommandAndStillSignal)
{
    Fixture f;
    ASSERT_TRUE(f.thread->QueueCommand(f.A("waiting"), 50));
    ASSERT_TRUE(f.thread->RequestValue(9, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->WaitForSignal(0));
    {
        TimedLock queueHolder(ThreadsTestAccess::Guard(ThreadsTestAccess::Commands(*f.thread)), 0);
        TimedLock listHolder(ThreadsTestAccess::Guard(ThreadsTestAccess::UrgentIds(*f.thread)), 0);
        ASSERT_TRUE(queueHolder.IsLocked() && listHolder.IsLocked());

        EXPECT_FALSE(f.thread->QueueCommand(f.A("plain"), 10));
        EXPECT_TRUE(f.thread->WaitForSignal(0));
        EXPECT_FALSE(f.thread->QueueCommandReplacing(f.A("replacing")));
        EXPECT_TRUE(f.thread->WaitForSignal(0));
        EXPECT_FALSE(f.thread->RequestValue(1, RequestList::Urgent, 10));
        EXPECT_FALSE(f.thread->RequestValues({2, 3}, RequestList::Urgent, 10));
        EXPECT_TRUE(f.thread->RequestValues({4}, RequestList::Normal, 10)) << "the other list is free";

        // A locked-out take counts as nothing waiting there.
        EXPECT_TRUE(f.thread->ProcessNext());
        EXPECT_EQ(f.journal->Entries(), (Strings{"delete plain", "delete replacing", "read 4"}));
    }
    f.RunPasses();
    EXPECT_EQ(f.journal->Entries(),
              (Strings{"delete plain", "delete replacing", "read 4", "run waiting", "delete waiting", "read 9"}));
}

TEST(DeviceComThread, ClearQueuesDeletesQueuedCommandsUnrunAndSparesTheRunningOne)
{
    Fixture f;
    std::promise<void> gate;
    auto begun = std::make_shared<std::promise<void>>();
    std::future<void> hasBegun = begun->get_future();
    ASSERT_EQ(f.thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(f.thread->QueueCommand(
        std::make_unique<BlockingCommand>(f.journal, "running", gate.get_future().share(), begun), 50));
    hasBegun.wait();

    ASSERT_TRUE(f.thread->QueueCommand(f.A("queued"), 50));
    ASSERT_TRUE(f.thread->RequestValue(1, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->RequestValue(2, RequestList::Normal, 50));
    EXPECT_TRUE(f.thread->ClearQueues());
    EXPECT_EQ(f.journal->Entries(), Strings{"delete queued"});

    gate.set_value();
    ASSERT_TRUE(f.thread->WaitUntilWaiting());
    f.Stop();
    EXPECT_EQ(f.journal->Entries(), (Strings{"delete queued", "run running", "delete running"}));
}

TEST(DeviceComThread, ClearQueuesReportsAListItCouldNotLockAndClearsTheRest)
{
    Fixture f;
    ASSERT_TRUE(f.thread->QueueCommand(f.A("queued"), 50));
    ASSERT_TRUE(f.thread->RequestValue(1, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->RequestValue(2, RequestList::Normal, 50));
    {
        TimedLock holder(ThreadsTestAccess::Guard(ThreadsTestAccess::NormalIds(*f.thread)), 0);
        ASSERT_TRUE(holder.IsLocked());
        EXPECT_FALSE(f.thread->ClearQueues());
    }
    f.RunPasses();
    EXPECT_EQ(f.journal->Entries(), (Strings{"delete queued", "read 2"}));
}

TEST(DeviceComThread, WaitUntilWaitingFailsWhileTheWorkerIsBusy)
{
    Fixture f;
    std::promise<void> gate;
    auto begun = std::make_shared<std::promise<void>>();
    std::future<void> hasBegun = begun->get_future();
    ASSERT_EQ(f.thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(f.thread->QueueCommand(
        std::make_unique<BlockingCommand>(f.journal, "busy", gate.get_future().share(), begun), 50));
    hasBegun.wait();

    EXPECT_FALSE(f.thread->WaitUntilWaiting());
    gate.set_value();
    EXPECT_TRUE(f.thread->WaitUntilWaiting());
    f.Stop();
}

// A command that never stops in time: the owner gives up and goes, the
// worker finishes it and frees the thread; what still waited never runs.
TEST(DeviceComThread, CommandBlockingPastTheStopBoundLeavesTheThreadToItsWorker)
{
    auto journal = std::make_shared<Journal>();
    auto thread = std::make_shared<RecordingDeviceThread>(journal);
    std::promise<void> gate;
    auto begun = std::make_shared<std::promise<void>>();
    std::future<void> hasBegun = begun->get_future();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(thread->QueueCommand(
        std::make_unique<BlockingCommand>(journal, "stuck", gate.get_future().share(), begun), 50));
    hasBegun.wait();
    ASSERT_TRUE(thread->QueueCommand(std::make_unique<CommandA>(journal, "behind"), 50));
    ASSERT_TRUE(thread->RequestValue(1, RequestList::Urgent, 50));

    thread->RequestStop();
    ASSERT_FALSE(thread->WaitUntilStopped(3, 10));
    const std::weak_ptr<RecordingDeviceThread> watch = thread;
    thread.reset();
    EXPECT_FALSE(watch.expired());

    gate.set_value();
    ASSERT_TRUE(WaitUntilExpired(watch));
    EXPECT_EQ(journal->Entries(), (Strings{"run stuck", "delete stuck", "delete behind"}));
}

// Each command notes in its own slot how often it ran and was deleted.
class CountedCommand : public ThreadCommandProcessor {
public:
    struct Slot {
        std::atomic<int> runs{0};
        std::atomic<int> deletes{0};
    };
    explicit CountedCommand(Slot& slot) : slot_(slot) {}
    ~CountedCommand() override { ++slot_.deletes; }
    void Execute(DeviceComThread&) override
    {
        EXPECT_EQ(slot_.deletes, 0) << "ran after it was deleted";
        ++slot_.runs;
    }

private:
    Slot& slot_;
};

TEST(DeviceComThread, ConcurrentProducersAndClearsRunEachCommandAtMostOnceAndDeleteItOnce)
{
    constexpr int kProducers = 4;
    constexpr int kCommandsEach = 400;
    std::vector<CountedCommand::Slot> slots(kProducers * kCommandsEach);
    std::vector<std::atomic<bool>> refused(slots.size());

    auto journal = std::make_shared<Journal>();
    auto thread = std::make_shared<RecordingDeviceThread>(journal);
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);

    std::atomic<bool> producing{true};
    auto clearer = std::async(std::launch::async, [&] {
        while (producing) {
            thread->ClearQueues();
            Thread::Sleep(1);
        }
    });
    std::vector<std::future<void>> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.push_back(std::async(std::launch::async, [&, p] {
            for (int i = 0; i < kCommandsEach; ++i) {
                const std::size_t index = static_cast<std::size_t>(p * kCommandsEach + i);
                if (!thread->QueueCommand(std::make_unique<CountedCommand>(slots[index]), 50))
                    refused[index] = true;
                thread->RequestValue(i % 7, i % 2 == 0 ? RequestList::Urgent : RequestList::Normal, 50);
            }
        }));
    }
    for (auto& producer : producers)
        producer.get();
    producing = false;
    clearer.get();

    thread->RequestStop();
    ASSERT_TRUE(thread->WaitUntilStopped(100, 50));
    const std::weak_ptr<RecordingDeviceThread> watch = thread;
    thread.reset();
    ASSERT_TRUE(WaitUntilExpired(watch)) << "what is still queued goes with the thread";

    for (std::size_t i = 0; i < slots.size(); ++i) {
        ASSERT_EQ(slots[i].deletes, 1) << "command " << i;
        ASSERT_LE(slots[i].runs, refused[i] ? 0 : 1) << "command " << i;
    }
}

} // namespace
} // namespace zkx
