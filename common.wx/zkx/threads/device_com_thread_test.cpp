/*
 * Tests how a device thread accepts, orders, runs, clears and finally drops its work. Many tests
 * never start the worker: they hand work over and call ProcessNext themselves, which makes the
 * order of the journal's entries exact. Others start it and park it inside a blocking command,
 * using one promise to learn that the command has begun and another to let it go on. The last test
 * sets several producers and a clearing thread against the worker and checks that each command is
 * accounted for once.
 */
#include "zkx/threads/device_com_thread.h"
#include "zkx/threads/timed_lock.h"

#include "recorded_commands_test_support.h"
#include "threads_test_access.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace zkx {
namespace {

using Strings = std::vector<std::string>;

// The thread and its commands write to the same journal, so its entries give one order across
// runs, reads and deletions. The worker is not started here; a test that wants it calls Start and
// must then call Stop.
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
        // Meant for a thread that was not started, as the calling thread plays the worker. A
        // locked-out list also looks like nothing to take and would end the loop early.
        while (thread->ProcessNext() != StepResult::kNothingTaken) {
        }
    }

    // Stops the worker and waits for its end.
    void Stop() const
    {
        thread->RequestStop();
        // A fatal assertion leaves only this method, not the test that called it.
        ASSERT_TRUE(thread->WaitUntilStopped(600, 50));
    }
};

TEST(DeviceComThread, EachPassTakesOneItemCommandsFirstThenUrgentThenNormalIds)
{
    Fixture f;
    // The ids and commands are handed over out of their expected order: 8 comes first but is read
    // last, since the normal list is looked at only when the queue and the urgent list give
    // nothing.
    ASSERT_TRUE(f.thread->RequestValue(8, RequestList::Normal, 50));
    ASSERT_TRUE(f.thread->RequestValue(7, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->QueueCommand(f.A("first"), 50));
    ASSERT_TRUE(f.thread->RequestValue(9, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->QueueCommand(f.A("second"), 50));

    ASSERT_EQ(f.thread->ProcessNext(), StepResult::kSucceeded);
    EXPECT_EQ(f.journal->Entries(), (Strings{"run first", "delete first"})) << "one item per pass";

    f.RunPasses();
    EXPECT_EQ(f.journal->Entries(), (Strings{"run first", "delete first", "run second", "delete second", "read 7",
                                             "read 9", "read 8"}));
}

TEST(DeviceComThread, SelectorOneMeansUrgentAndEveryOtherValueNormal)
{
    // Id 1 always joins the normal list first, so id 2 can be read before it only if its selector
    // put it in the urgent list.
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
    // The second 5 is dropped, yet the answer is true, because it tells whether the lock was taken
    // and not whether the id was new. The normal list holds 5 and 6 afterwards.
    EXPECT_TRUE(f.thread->RequestValues({5, 6, 5}, RequestList::Normal, 50));
    EXPECT_TRUE(f.thread->RequestValue(5, RequestList::Normal, 50));
    EXPECT_TRUE(f.thread->RequestValue(6, RequestList::Urgent, 50));
    f.RunPasses();
    // The urgent 6 is read first, then 5 and 6 from the normal list; the copies of 6 do not cancel
    // each other.
    EXPECT_EQ(f.journal->Entries(), (Strings{"read 6", "read 5", "read 6"}));
}

TEST(DeviceComThread, EveryHandOverSignalsExceptAReplacement)
{
    Fixture f;
    // A wait of zero tells whether a signal is pending and also uses it up, so each check below
    // sees only the hand-over just before it.
    const auto signalled = [&] { return f.thread->WaitForSignal(0); };

    EXPECT_TRUE(f.thread->RequestValues({}, RequestList::Normal, 50));
    EXPECT_TRUE(signalled()) << "no ids";
    EXPECT_TRUE(f.thread->RequestValue(1, RequestList::Urgent, 50));
    EXPECT_TRUE(signalled()) << "one id";
    Strings replaced;
    const auto answer = [&](std::unique_ptr<ThreadCommandProcessor> command) {
        replaced.push_back(static_cast<RecordedCommand&>(*command).Name());
    };
    EXPECT_TRUE(f.thread->QueueCommandReplacing(f.A("appended"), answer));
    EXPECT_TRUE(signalled()) << "replacing with nothing to replace appends";
    // Both commands are of the same class, so this one takes the place of "appended" instead of
    // queuing behind it.
    EXPECT_TRUE(f.thread->QueueCommandReplacing(f.A("replacement"), answer));
    EXPECT_FALSE(signalled()) << "the queue held a command already";
    EXPECT_EQ(replaced, Strings{"appended"}) << "the replaced command goes to its owner";

    f.RunPasses();
    // "delete appended" comes first because the answer handler owned the replaced command and let
    // it go on return, before any pass ran.
    EXPECT_EQ(f.journal->Entries(),
              (Strings{"delete appended", "run replacement", "delete replacement", "read 1"}));
}

TEST(DeviceComThread, ACommandLockedOutComesBackUnrunAndTheThreadIsStillSignalled)
{
    Fixture f;
    ASSERT_TRUE(f.thread->QueueCommand(f.A("waiting"), 50));
    ASSERT_TRUE(f.thread->RequestValue(9, RequestList::Urgent, 50));
    // Uses up a signal left by the set-up, so that the waits below are about the refused
    // hand-overs.
    ASSERT_TRUE(f.thread->WaitForSignal(0));
    // Both results are declared outside the block so that the refused commands outlive the held
    // locks and can be queued again.
    QueueResult plain;
    QueueResult replacing;
    {
        // The queue and the urgent list are held but the normal list is left free, which lets one
        // pass show both the skipping and the reading.
        TimedLock queueHolder(ThreadsTestAccess::Guard(ThreadsTestAccess::Commands(*f.thread)), 0);
        TimedLock listHolder(ThreadsTestAccess::Guard(ThreadsTestAccess::UrgentIds(*f.thread)), 0);
        ASSERT_TRUE(queueHolder.IsLocked() && listHolder.IsLocked());

        plain = f.thread->QueueCommand(f.A("plain"), 10);
        EXPECT_FALSE(plain);
        EXPECT_TRUE(f.thread->WaitForSignal(0));
        // The failed replacement falls through to an ordinary append, which is refused as well but
        // still signals.
        replacing = f.thread->QueueCommandReplacing(f.A("replacing"), {});
        EXPECT_FALSE(replacing);
        EXPECT_TRUE(f.thread->WaitForSignal(0));
        EXPECT_FALSE(f.thread->RequestValue(1, RequestList::Urgent, 10));
        EXPECT_FALSE(f.thread->RequestValues({2, 3}, RequestList::Urgent, 10));
        EXPECT_TRUE(f.thread->RequestValues({4}, RequestList::Normal, 10)) << "the other list is free";

        // A locked-out take counts as nothing waiting there.
        EXPECT_EQ(f.thread->ProcessNext(), StepResult::kSucceeded);
        EXPECT_EQ(f.journal->Entries(), (Strings{"read 4"})) << "nothing deleted unrun";
    }
    ASSERT_NE(plain.refused, nullptr);
    ASSERT_NE(replacing.refused, nullptr);
    EXPECT_EQ(static_cast<RecordedCommand&>(*plain.refused).Name(), "plain");

    // The caller still holds both and may hand them over again.
    EXPECT_TRUE(f.thread->QueueCommand(std::move(plain.refused), 50));
    EXPECT_TRUE(f.thread->QueueCommand(std::move(replacing.refused), 50));
    f.RunPasses();
    // The order is that of the queue: "waiting" never left it, and the two returned commands
    // joined behind it. Ids 1, 2 and 3 are missing because their adds were locked out, while 9 was
    // in the urgent list all along.
    EXPECT_EQ(f.journal->Entries(), (Strings{"read 4", "run waiting", "delete waiting", "run plain", "delete plain",
                                             "run replacing", "delete replacing", "read 9"}));
}

// Fails every command and every read, so the steps' results can be seen.
class FailingDeviceThread : public DeviceComThread {
public:
    using DeviceComThread::ProcessNext;

protected:
    // Only commands are overridden; reads fail through the base class's own HandleRequest.
    bool ExecuteCommand(ThreadCommandProcessor&) override { return false; }
};

TEST(DeviceComThread, EachStepSaysWhatBecameOfItsItem)
{
    Fixture f;
    auto failing = std::make_shared<FailingDeviceThread>();
    ASSERT_TRUE(failing->QueueCommand(f.A("refused"), 50));
    ASSERT_TRUE(failing->RequestValue(1, RequestList::Normal, 50));
    ASSERT_TRUE(f.thread->QueueCommand(f.A("done"), 50));
    ASSERT_TRUE(f.thread->RequestValue(2, RequestList::Urgent, 50));

    // A failed item is used up like any other: the failing thread's third step finds nothing, so
    // neither the command nor the id was put back for another try.
    const struct {
        DeviceComThread* thread;
        StepResult result;
    } steps[] = {
        {failing.get(), StepResult::kFailed},        // the command failed
        {failing.get(), StepResult::kFailed},        // the base reads nothing
        {failing.get(), StepResult::kNothingTaken},
        {f.thread.get(), StepResult::kSucceeded},
        {f.thread.get(), StepResult::kSucceeded},
        {f.thread.get(), StepResult::kNothingTaken},
    };
    for (const auto& step : steps) {
        // ProcessNext is protected in DeviceComThread, so the call has to go through the concrete
        // type and cannot use the table's base pointer.
        const StepResult result = step.thread == failing.get() ? failing->ProcessNext() : f.thread->ProcessNext();
        EXPECT_EQ(result, step.result);
    }
}

TEST(DeviceComThread, ClearQueuesHandsQueuedCommandsAndIdsBackUnrunAndSparesTheRunningOne)
{
    Fixture f;
    // The gate keeps the command running until the test opens it; the other promise reports that
    // the worker has entered it.
    std::promise<void> gate;
    auto begun = std::make_shared<std::promise<void>>();
    std::future<void> hasBegun = begun->get_future();
    ASSERT_EQ(f.thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(f.thread->QueueCommand(
        std::make_unique<BlockingCommand>(f.journal, "running", gate.get_future().share(), begun), 50));
    // Without this wait the clear below could find the command still in the queue and take it out
    // with the others.
    hasBegun.wait();

    ASSERT_TRUE(f.thread->QueueCommand(f.A("queued"), 50));
    ASSERT_TRUE(f.thread->QueueCommand(f.A("next"), 50));
    ASSERT_TRUE(f.thread->RequestValue(2, RequestList::Normal, 50));
    // Added after the normal id but answered before it, as the urgent list is cleared first.
    ASSERT_TRUE(f.thread->RequestValue(1, RequestList::Urgent, 50));
    Strings answered;
    EXPECT_TRUE(f.thread->ClearQueues(
        [&](std::unique_ptr<ThreadCommandProcessor> command) {
            answered.push_back("failed " + static_cast<RecordedCommand&>(*command).Name());
        },
        [&](std::int32_t id) { answered.push_back("failed read " + std::to_string(id)); }));
    EXPECT_EQ(answered, (Strings{"failed queued", "failed next", "failed read 1", "failed read 2"}));
    // The handler let both commands go on return, hence the two deletions; the running one has
    // left no entry yet.
    EXPECT_EQ(f.journal->Entries(), (Strings{"delete queued", "delete next"}));

    gate.set_value();
    // Waits until the worker is idle again, so the released command has ended before the stop is
    // requested.
    ASSERT_TRUE(f.thread->WaitUntilWaiting());
    f.Stop();
    EXPECT_EQ(f.journal->Entries(), (Strings{"delete queued", "delete next", "run running", "delete running"}));
}

TEST(DeviceComThread, ClearQueuesReportsAListItCouldNotLockAndClearsTheRest)
{
    Fixture f;
    ASSERT_TRUE(f.thread->QueueCommand(f.A("queued"), 50));
    ASSERT_TRUE(f.thread->RequestValue(1, RequestList::Urgent, 50));
    ASSERT_TRUE(f.thread->RequestValue(2, RequestList::Normal, 50));
    {
        // Only the normal list is held, so the queue and the urgent list can still be cleared
        // although the call as a whole answers false.
        TimedLock holder(ThreadsTestAccess::Guard(ThreadsTestAccess::NormalIds(*f.thread)), 0);
        ASSERT_TRUE(holder.IsLocked());
        EXPECT_FALSE(f.thread->ClearQueues({}));
    }
    f.RunPasses();
    // "queued" was deleted without a run and id 1 was dropped, while id 2 outlived the failed
    // clear and is read by the later passes.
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

    // The worker sits in the blocked command and cannot reach its wait; the same call succeeds
    // once the gate is open.
    EXPECT_FALSE(f.thread->WaitUntilWaiting());
    gate.set_value();
    EXPECT_TRUE(f.thread->WaitUntilWaiting());
    f.Stop();
}

// A command that never stops in time: the owner gives up and goes, the
// worker finishes it and frees the thread; what still waited never runs.
TEST(DeviceComThread, CommandBlockingPastTheStopBoundLeavesTheThreadToItsWorker)
{
    // The fixture is not used here, because the test has to give up its own pointer to the thread
    // while the worker is still busy.
    auto journal = std::make_shared<Journal>();
    auto thread = std::make_shared<RecordingDeviceThread>(journal);
    std::promise<void> gate;
    auto begun = std::make_shared<std::promise<void>>();
    std::future<void> hasBegun = begun->get_future();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(thread->QueueCommand(
        std::make_unique<BlockingCommand>(journal, "stuck", gate.get_future().share(), begun), 50));
    hasBegun.wait();
    // This command and the id below stay behind the stuck one, and the stop request comes before
    // the worker can get to them.
    ASSERT_TRUE(thread->QueueCommand(std::make_unique<CommandA>(journal, "behind"), 50));
    ASSERT_TRUE(thread->RequestValue(1, RequestList::Urgent, 50));

    thread->RequestStop();
    ASSERT_FALSE(thread->WaitUntilStopped(3, 10));
    // A weak pointer watches the thread without keeping it alive. That it has not expired after
    // the reset shows that the worker's side still holds a reference.
    const std::weak_ptr<RecordingDeviceThread> watch = thread;
    thread.reset();
    EXPECT_FALSE(watch.expired());

    // Once the stuck command returns, the loop sees the stop request before another pass. "behind"
    // is therefore deleted along with the queue, and no entry for a read of id 1 appears.
    gate.set_value();
    // The weak pointer expires before the destructors have run: wait for
    // what they leave.
    const Strings freed{"run stuck", "delete stuck", "delete behind"};
    EXPECT_TRUE(zktest::WaitUntil([&] { return journal->Entries() == freed; }))
        << testing::PrintToString(journal->Entries());
    EXPECT_TRUE(watch.expired());
}

// Each command notes in its own slot how often it ran and was deleted.
class CountedCommand : public ThreadCommandProcessor {
public:
    // The counters are atomic because the worker, the producers, the clearing thread and the test
    // itself touch them.
    struct Slot {
        std::atomic<int> runs{0};
        std::atomic<int> deletes{0};
        std::atomic<int> answered{0};   // handed back unrun, refused or cleared
    };
    explicit CountedCommand(Slot& slot) : slot_(slot) {}
    ~CountedCommand() override { ++slot_.deletes; }
    void Answer() { ++slot_.answered; }
    void Execute(DeviceComThread&) override
    {
        EXPECT_EQ(slot_.deletes, 0) << "ran after it was deleted";
        ++slot_.runs;
    }

private:
    // A reference, so the slot must outlive the command and stay where it is.
    Slot& slot_;
};

TEST(DeviceComThread, UnderConcurrentProducersAndClearsEveryCommandRunsOrIsAnsweredOnce)
{
    constexpr int kProducers = 4;
    constexpr int kCommandsEach = 400;
    // All 1600 slots are made at once: commands keep references into the vector, so it must not
    // grow later.
    std::vector<CountedCommand::Slot> slots(kProducers * kCommandsEach);
    const auto answer = [](std::unique_ptr<ThreadCommandProcessor> command) {
        static_cast<CountedCommand&>(*command).Answer();
    };

    auto journal = std::make_shared<Journal>();
    auto thread = std::make_shared<RecordingDeviceThread>(journal);
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);

    std::atomic<bool> producing{true};
    auto clearer = std::async(std::launch::async, [&] {
        while (producing) {
            // The result is ignored, as the next turn tries again after a lock that was not taken.
            // No id handler is given, so cleared ids vanish uncounted.
            thread->ClearQueues(answer);
            Thread::Sleep(1);
        }
    });
    std::vector<std::future<void>> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.push_back(std::async(std::launch::async, [&, p] {
            for (int i = 0; i < kCommandsEach; ++i) {
                // Gives each command a slot of its own: producer 2 at step 5 gets 2 * 400 + 5 =
                // 805.
                const std::size_t index = static_cast<std::size_t>(p * kCommandsEach + i);
                // A refused command has to be answered here; if it were simply dropped, its slot
                // would show a deletion but neither a run nor an answer.
                if (QueueResult result = thread->QueueCommand(std::make_unique<CountedCommand>(slots[index]), 50);
                    !result)
                    answer(std::move(result.refused));
                // Adds traffic on both lists. With only the ids 0 to 6, repeats are common, and
                // whether an add succeeds does not matter here.
                thread->RequestValue(i % 7, i % 2 == 0 ? RequestList::Urgent : RequestList::Normal, 50);
            }
        }));
    }
    for (auto& producer : producers)
        producer.get();
    // The order matters: the producers have ended, then the clearing thread ends, and only then
    // does the final clear answer what is left. A command still queued when the thread goes would
    // be deleted without a run or an answer and fail the last check.
    producing = false;
    clearer.get();
    ASSERT_TRUE(thread->ClearQueues(answer));

    thread->RequestStop();
    ASSERT_TRUE(thread->WaitUntilStopped(600, 50));
    const std::weak_ptr<RecordingDeviceThread> watch = thread;
    thread.reset();
    ASSERT_TRUE(zktest::WaitUntil([&] {
        for (const auto& slot : slots)
            if (slot.deletes == 0)
                return false;
        return true;
    }));
    EXPECT_TRUE(watch.expired());

    for (std::size_t i = 0; i < slots.size(); ++i) {
        ASSERT_EQ(slots[i].deletes, 1) << "command " << i;
        // Timing decides whether a command runs or is answered, so only the sum is fixed: 0 would
        // be a lost command, 2 one handled twice.
        ASSERT_EQ(slots[i].runs + slots[i].answered, 1) << "command " << i << " ran or was answered, once";
    }
}

} // namespace
} // namespace zkx
