// The Solvane thread's loop and its device oscilloscope over a scripted
// library: what one pass takes, the poll's schedule on a clock the test
// steps, the values each channel records, and how failures end a recording.

#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_test_support.h"

#include "support/manual_clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace Solvane {
namespace {

using zktest::Lines;

// Turns each notifier call into a text line, so a test can compare the order of events as well as
// their codes. The mutex is needed where a started worker adds lines while the test takes them.
class Notices : public zkx::InverterScopeEventNotifier {
public:
    void StartResult(int32_t result) override { Add("start " + std::to_string(result)); }
    void Stopped(int32_t result) override { Add("stopped " + std::to_string(result)); }
    void Error(int32_t code) override { Add("error " + std::to_string(code)); }
    void ConnectionState(int32_t open) override { Add("connection " + std::to_string(open)); }
    Lines Take()
    {
        const std::lock_guard lock(mutex_);
        // The exchange leaves the list empty, so the next Take returns only what came after this
        // one.
        return std::exchange(lines_, {});
    }

private:
    void Add(std::string line)
    {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::mutex mutex_;
    Lines lines_;
};

// The loop's poll, driven by the test as the loop would drive it.
class SteppedThread : public SolvaneComThread {
public:
    using SolvaneComThread::SolvaneComThread;
    // Runs every poll that is due now; answers how many ran.
    int PollWhileDue()
    {
        int polls = 0;
        // The schedule is consulted again after each poll, so the loop ends when the next poll
        // lies in the future or a poll has stopped the recording.
        while (ChooseIdleStep(scopeSchedule_.running, GetClock().Monotonic(), scopeSchedule_.nextPollTicks).pollNow) {
            PollDeviceScope();
            ++polls;
        }
        return polls;
    }
    bool IsPolling() const { return scopeSchedule_.running; }
};

// Lays 32-bit words into an area at 4-byte steps, the way the scripted library returns them. Words
// not listed stay 0: {2, 5} puts 2 at byte 0 and 5 at byte 4.
Connection::Area Words(std::initializer_list<int32_t> words)
{
    Connection::Area area{};
    size_t at = 0;
    for (const int32_t word : words) {
        std::memcpy(area.data() + at, &word, sizeof word);
        at += 4;
    }
    return area;
}

// Makes every poll on the test's own thread; the worker is not started, so the manual clock alone
// decides what is due.
class SolvaneScopePollTest : public testing::Test {
protected:
    SolvaneScopePollTest()
    {
        thread->SetScopeLinks({data, notices, nullptr, nullptr});
        EXPECT_EQ(thread->Connect(zktest::kSolvaneTestPort), 0);
        // Discards the calls the connect made, so later checks see only those of the recording.
        library.NewCalls();
    }

    // Assigns the ids from channel 0 upwards. Channels past the end of the list are not touched,
    // so a test that reuses the store must overwrite an unwanted id itself.
    void Channels(std::initializer_list<int32_t> ids)
    {
        uint32_t channel = 0;
        for (const int32_t id : ids)
            data->SetChannelID(channel++, id);
    }

    // The records so far, one line each: the values in channel order.
    Lines Records()
    {
        data->Flush(false);
        Lines records;
        for (uint32_t k = 0; k < data->GetNoOfSamples(); ++k) {
            std::string line;
            // The cast drops any fraction, so values 2 and 17 give the line "2 17".
            for (uint32_t c = 0; c < data->GetNoOfUsedChannels(); ++c)
                line += (c ? " " : "") +
                        std::to_string(static_cast<int64_t>(data->GetSample(c, data->GetFirstSampleIndex() + k, -1)));
            records.push_back(line);
        }
        return records;
    }

    // Steps the clock in 7 ms steps, polling whenever due, until the
    // recording stops or the time is up; answers the polls made.
    int RunFor(uint64_t milliseconds)
    {
        // The first poll is due at the start, before the clock moves, and has to be counted too.
        // As 7 does not divide 100, most later polls are seen a little late: the one due at 100 ms
        // runs at 105, the one due at 200 at 203.
        int polls = thread->PollWhileDue();
        for (uint64_t t = 0; t < milliseconds && thread->IsPolling(); t += 7) {
            clock.AdvanceMs(7);
            polls += thread->PollWhileDue();
        }
        return polls;
    }

    zktest::ManualClock clock;
    zktest::ScriptedSolvaneLibrary library;
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    std::shared_ptr<zk::ScopeRawData> data = std::make_shared<zk::ScopeRawData>(1000, 4, true);
    std::shared_ptr<SteppedThread> thread = std::make_shared<SteppedThread>(library.Services(), clock);
};

// Both ends of the run are polled: 0, 100, and so on to 1000 ms makes 1000 / 100 + 1 = 11 records.
// RunFor returns long before its 5000 ms because the last poll stops the recording.
TEST_F(SolvaneScopePollTest, ARunOfOneSecondAtATenthKeepsItsElevenRecords)
{
    Channels({0x60015});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 0);
    EXPECT_EQ(RunFor(5000), 11);
    EXPECT_FALSE(thread->IsPolling());
    EXPECT_EQ(Records().size(), 11u);
    EXPECT_EQ(notices->Take(), (Lines{"start 0", "stopped 0"}));
}

TEST_F(SolvaneScopePollTest, LatePollsAreMadeBackToBack)
{
    Channels({0x60015});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 0);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    // The worker was held for almost half a second: the polls it missed
    // follow at once, so the run still ends with all its records.
    clock.AdvanceMs(450);
    // Due by 450 ms are the polls of 100, 200, 300 and 400. Those of 500 to 1000 are the 6 that
    // follow, and 1 + 4 + 6 = 11. This holds only if the next poll is scheduled from the last due
    // time and not from the current time.
    EXPECT_EQ(thread->PollWhileDue(), 4);
    EXPECT_EQ(RunFor(5000), 6);
    EXPECT_EQ(Records().size(), 11u);
}

TEST_F(SolvaneScopePollTest, APeriodOfZeroPollsEveryMillisecond)
{
    Channels({0x60015});
    ASSERT_EQ(thread->StartDeviceScope({10, 0, false, false, false}), 0);
    // A period of 0 has to count as 1 ms here: if the next poll stayed due at the same tick,
    // PollWhileDue would go on polling with the clock standing still.
    EXPECT_EQ(thread->PollWhileDue(), 1);
    clock.AdvanceMs(1);
    EXPECT_EQ(thread->PollWhileDue(), 1);
}

TEST_F(SolvaneScopePollTest, EachChannelRecordsItsOwnWord)
{
    // Channel 0x70058 records word 0 of this area, 0x70077 word 1 and 0x70101 word 8. The second
    // poll has 1 in word 0, so its word 1 is recorded as 0 although it still holds 17.
    library->SetArea("ReadDriveStatus", Words({2, 17, 0, 0, 0, 0, 0, 0, -1500}));
    library->SetArea("ReadDriveVariables", Words({4000, 230}));
    // Single precision would turn this value into 123456792, so the expected records show that it
    // is carried without that rounding.
    library->SetArea("ReadSingleParameterFromDrive", Words({123456789}));
    Channels({0x70058, 0x70077, 0x70101, 0x60015});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, true, false, false}), 0);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    library->SetArea("ReadDriveStatus", Words({1, 17, 0, 0, 0, 0, 0, 0, 700}));
    clock.AdvanceMs(100);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    // The fault number counts only while the drive is tripped; a value word
    // is taken exactly, beyond single precision.
    EXPECT_EQ(Records(), (Lines{"2 17 -1500 123456789", "1 0 700 123456789"}));
    // Three status channels cost one ReadDriveStatus per poll. The variables area is never read,
    // as no channel asks for it, and 0x60015 becomes parameter 21, the 0x15 of its id.
    EXPECT_EQ(library.NewCalls(), (Lines{"ReadDriveStatus 1 2", "ReadSingleParameterFromDrive 1 0 21 0",
                                         "ReadDriveStatus 1 2", "ReadSingleParameterFromDrive 1 0 21 0"}));
}

TEST_F(SolvaneScopePollTest, TwoVariablesChannelsShareOneRead)
{
    library->SetArea("ReadDriveVariables", Words({4000, 230}));
    Channels({0x70102, 0x170003});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, true, false, false}), 0);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    // The 4000 comes from the first word. The second channel records 0 and not the 230 beside it,
    // yet both are served by the single call checked below.
    EXPECT_EQ(Records(), Lines{"4000 0"});
    EXPECT_EQ(library.NewCalls(), Lines{"ReadDriveVariables 1 2"});
}

// The run is endless, but stopOnError gives it an end: a tenth of runTimeMs 1000 is 100 ms after
// the trip. Polls at 0 and 100 ms therefore make the two records.
TEST_F(SolvaneScopePollTest, ATripEndsTheRecordingATenthOfItsRunLaterOnce)
{
    library->SetArea("ReadDriveStatus", Words({2, 5}));
    Channels({0x70058});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, true, true, false}), 0);
    // Tripped at the first poll: the end is 100 ms on, and the trips seen
    // later do not move it again.
    EXPECT_EQ(RunFor(5000), 2);
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(notices->Take(), (Lines{"start 0", "stopped 0"}));
}

TEST_F(SolvaneScopePollTest, WithoutStopOnErrorATripNeverEndsAnEndlessRun)
{
    library->SetArea("ReadDriveStatus", Words({2, 5}));
    Channels({0x70058});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, true, false, false}), 0);
    RunFor(3000);
    EXPECT_TRUE(thread->IsPolling());
    // The 7 ms steps carry the clock to 3003 ms, so the polls due from 0 to 3000 are all made:
    // 3000 / 100 + 1 = 31.
    EXPECT_EQ(Records().size(), 31u);
}

TEST_F(SolvaneScopePollTest, AFailingReadStopsWithoutStoringThePoll)
{
    Channels({0x70058, 0x60015});
    // The first parameter read answers 0 and the second 7, so the first poll is stored and the
    // second fails after its status read has already succeeded. That value must not be left behind
    // as half a record.
    library->Answer("ReadSingleParameterFromDrive", {0, 7});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, true, false, false}), 0);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    clock.AdvanceMs(100);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    EXPECT_FALSE(thread->IsPolling());
    EXPECT_EQ(Records().size(), 1u);
    // The error comes before the stop, and the stop itself still reports 0.
    EXPECT_EQ(notices->Take(), (Lines{"start 0", "error 7", "stopped 0"}));
    EXPECT_TRUE(thread->GetConnection().IsOpen()) << "only a drive-id read ends the link";
}

TEST_F(SolvaneScopePollTest, WhatARecordingCannotStartOrPollWith)
{
    // A parameter channel needs the drive's variant; the samples go anyway.
    data->SetChannelID(0, 0x70058);
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 0);
    thread->PollWhileDue();
    library->SetDriveId(0x0003);
    // The drive id must be read again for the connection to take up 0x0003, an id of neither
    // variant.
    ASSERT_EQ(thread->GetSolvaneConnection().ReadDriveId(), 0);
    Channels({0x70058, 0x60015});
    EXPECT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 4251);
    EXPECT_FALSE(thread->IsPolling());
    // The first recording had stored a sample, so an empty store shows that a start clears it even
    // when it then fails.
    EXPECT_TRUE(Records().empty());

    // A channel of a group the poll cannot read fails at the first poll.
    Channels({0x90001, 0x70058});
    // The second id replaces the 0x60015 set before. Left there, it would fail this start with
    // 4251 again, since the drive id is still 0x0003.
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 0);
    EXPECT_EQ(thread->PollWhileDue(), 1);
    EXPECT_FALSE(thread->IsPolling());

    // A store taken away reports and stops before any read.
    Channels({0x70058});
    ASSERT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 0);
    // Only the store is taken away; the notifier stays linked so that it can hear error 4201.
    thread->SetScopeLinks({nullptr, notices, nullptr, nullptr});
    library.NewCalls();
    EXPECT_EQ(thread->PollWhileDue(), 1);
    EXPECT_FALSE(thread->IsPolling());
    EXPECT_TRUE(library.NewCalls().empty());
    EXPECT_EQ(thread->StartDeviceScope({1000, 100, false, false, false}), 4201);
    // The second start takes over from the first recording without a "stopped" line. Each poll
    // that fails gives an error and then a stop, while a refused start gives only its start
    // result.
    EXPECT_EQ(notices->Take(), (Lines{"start 0", "start 4251", "start 0", "error 8", "stopped 0", "start 0",
                                      "error 4201", "stopped 0", "start 4201"}));
}

// A started thread whose owner hears every reply.
class SolvaneComThreadTest : public testing::Test {
protected:
    SolvaneComThreadTest() { thread->ExchangeDefaultReplyTarget(owner.Token()); }
    // The worker uses the library and clock held by this fixture, so it must have ended before
    // they are destroyed. Events still pending are delivered while the owner object exists. The
    // wait must also succeed in a test that never started the thread.
    ~SolvaneComThreadTest() override
    {
        thread->RequestStop();
        EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
        zktest::DeliverPending();
    }

    zktest::ManualClock clock;
    zktest::ScriptedSolvaneLibrary library;
    zktest::SolvaneReplyLines owner;
    std::shared_ptr<zk::ScopeRawData> data = std::make_shared<zk::ScopeRawData>(1000, 4, true);
    std::shared_ptr<SolvaneComThread> thread = std::make_shared<SolvaneComThread>(library.Services(), clock);
};

// Everything is posted before the start, so the order of the answers comes from the loop's
// priorities and not from timing. The reset is posted last but is a command, so it runs before the
// poll and both reads; the urgent request overtakes the normal one posted ahead of it.
TEST_F(SolvaneComThreadTest, APassTakesACommandThenADuePollThenListOneThenListTwo)
{
    data->SetChannelID(0, 0x70058);
    thread->SetScopeLinks({data, nullptr, nullptr, nullptr});
    ASSERT_TRUE(PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort));
    ASSERT_TRUE(PostSolvaneStartDeviceScope(thread.get(), {1000, 100, false, false, false}));
    ASSERT_TRUE(PostSolvaneValueRequest(thread.get(), 0x20002));
    ASSERT_TRUE(PostSolvaneUrgentValueRequest(thread.get(), 0x20001));
    // Without a target of its own, the command answers to the thread's default target, which is
    // why the owner hears the reset.
    ASSERT_TRUE(PostSolvaneResetDrive(thread.get(), zkx::kNoReplyTarget));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(5));
    EXPECT_EQ(owner.Take(), (Lines{"connect-info 0", "oscilloscope kind=1 result=0", "reset result=0",
                                   "value 0x20001 result=0 w0=0", "value 0x20002 result=0 w0=0"}));
    const Lines calls = library.NewCalls();
    // Keeps the last four calls and leaves out those made by the connect.
    const Lines last(calls.end() - 4, calls.end());
    EXPECT_EQ(last, (Lines{"ResetDrive 1 2", "ReadDriveStatus 1 2", "ReadSingleParameterFromDrive 1 1 0 0",
                           "ReadSingleParameterFromDrive 1 2 0 0"}));
    // The clock stands still: no second poll falls due.
    data->Flush(false);
    EXPECT_EQ(data->GetNoOfSamples(), 1u);
}

TEST_F(SolvaneComThreadTest, AFailedDriveIdReadLosesTheLinkAndTheNextCommandBringsItBack)
{
    library->SetSerial(L"SV2-000001");
    ASSERT_TRUE(PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(1));
    // The next drive-id read fails with 5, which ends the link; the value request below makes that
    // read.
    library->Answer("ReadDriveID", {5});
    ASSERT_TRUE(PostSolvaneValueRequest(thread.get(), 0x10002));
    ASSERT_TRUE(owner.WaitForLines(3));
    // The serial number is published only when the link is open, so the old one remains readable
    // after the loss.
    EXPECT_EQ(thread->GetIdentificationText(), L"SV2-000001");
    // Another drive answers on the line when it comes back.
    library->SetSerial(L"SV2-000002");
    ASSERT_TRUE(PostSolvaneResetDrive(thread.get(), zkx::kNoReplyTarget));
    ASSERT_TRUE(owner.WaitForLines(5));
    // A command answers from its own run and the link check follows, so each result comes before
    // the connect-info it caused: 5 before 3, then the reset's 0 before the 0 of the returned
    // link.
    EXPECT_EQ(owner.Take(), (Lines{"connect-info 0", "value 0x10002 result=5", "connect-info 3", "reset result=0",
                                   "connect-info 0"}));
    EXPECT_EQ(thread->GetIdentificationText(), L"SV2-000002");
    // The port in use answers 0 without a call.
    library.NewCalls();
    ASSERT_TRUE(PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort));
    ASSERT_TRUE(owner.WaitForLines(1));
    EXPECT_EQ(owner.Take(), Lines{"connect-info 0"});
    EXPECT_TRUE(library.NewCalls().empty());
}

TEST_F(SolvaneComThreadTest, AStopAnswersWhatIsStillQueuedAndClosesTheLink)
{
    ASSERT_TRUE(PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(1));
    owner.Take();
    // Holds the worker inside the reset call, so that what is posted next is certain to be still
    // queued when the stop is requested. Releasing before RequestStop would let the loop take some
    // of it.
    library->HoldNext("ResetDrive");
    ASSERT_TRUE(PostSolvaneResetDrive(thread.get(), zkx::kNoReplyTarget));
    ASSERT_TRUE(library->WaitUntilHeld(10000));
    for (const uint16_t raw : {1, 2, 3})
        ASSERT_TRUE(PostSolvaneSetParameter(thread.get(), 0x20001, raw, zkx::kNoReplyTarget));
    ASSERT_TRUE(PostSolvaneValueRequest(thread.get(), 0x20001));
    thread->RequestStop();
    library->Release();
    ASSERT_TRUE(thread->WaitUntilStopped(200, 50));
    zktest::DeliverPending();
    // The reset under way finishes with its own result. The three waiting commands are each
    // answered with 4205, though they name the same parameter, and the requested value is dropped
    // without a line.
    EXPECT_EQ(owner.Take(), (Lines{"reset result=0", "set 0x20001 kind=0 result=4205", "set 0x20001 kind=0 result=4205",
                                   "set 0x20001 kind=0 result=4205"}));
    EXPECT_FALSE(thread->GetConnection().IsOpen());
}

// The thread is never started, so DetachOwner itself answers the queue on the test's thread. The
// reset has no target but the default one, which is already gone, so its answer reaches nobody.
TEST_F(SolvaneComThreadTest, AnOwnerThatLetsGoHearsNothingMoreWhileDialogsHearTheirCancel)
{
    zktest::SolvaneReplyLines dialog;
    ASSERT_TRUE(PostSolvaneSetParameter(thread.get(), 0x20001, 1, dialog.Token()));
    ASSERT_TRUE(PostSolvaneResetDrive(thread.get(), zkx::kNoReplyTarget));
    thread->DetachOwner();
    zktest::DeliverPending();
    EXPECT_EQ(dialog.Take(), Lines{"set 0x20001 kind=0 result=4205"});
    EXPECT_TRUE(owner.Take().empty());
}

} // namespace

namespace {

// The store, the queues and the reply targets shared by the worker and the
// owner's thread: a recording on the system clock while the owner requests
// values, sends commands and flushes the samples.
TEST(SolvaneComThreadSharingTest, ARecordingRunsBesideRequestsAndCommands)
{
    zktest::ScriptedSolvaneLibrary library;
    zktest::SolvaneReplyLines owner;
    auto notices = std::make_shared<Notices>();
    auto data = std::make_shared<zk::ScopeRawData>(1000, 4, true);
    data->SetChannelID(0, 0x70058);
    data->SetChannelID(1, 0x60015);
    data->SetChannelID(2, 0x70102);
    auto thread = std::make_shared<SolvaneComThread>(library.Services());
    thread->ExchangeDefaultReplyTarget(owner.Token());
    thread->SetScopeLinks({data, notices, nullptr, nullptr});
    ASSERT_TRUE(PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort));
    ASSERT_TRUE(PostSolvaneStartDeviceScope(thread.get(), {300, 5, false, false, false}));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    // Counts the replies to expect, beginning with the connect and the oscilloscope start. Each
    // post adds 1 only if it was accepted.
    size_t sent = 2;
    for (int i = 0; i < 40; ++i) {
        // Each pass asks for a different id, so the expected count does not depend on how repeated
        // requests are treated.
        sent += PostSolvaneUrgentValueRequest(thread.get(), 0x20001 + i);
        sent += PostSolvaneRemoteOnOff(thread.get(), i % 2 == 0, zkx::kNoReplyTarget);
        data->Flush(false);
        zktest::DeliverPending();
        // Forty passes take at least 80 ms of the 300 ms run, which spreads the requests over a
        // recording in progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(owner.WaitForLines(sent));
    bool stopped = false;
    // Waits up to about 5 seconds. Take empties the list, so the search has to look at each batch
    // as it comes.
    for (int wait = 0; wait < 500 && !stopped; ++wait) {
        const Lines seen = notices->Take();
        stopped = std::find(seen.begin(), seen.end(), "stopped 0") != seen.end();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    thread->RequestStop();
    ASSERT_TRUE(thread->WaitUntilStopped(200, 50));
    EXPECT_TRUE(stopped);
    data->Flush(false);
    // The system clock makes the exact number of records uncertain, so the test asks only for more
    // than one.
    EXPECT_GT(data->GetNoOfSamples(), 1u);
    // The connect's line carries no "result=" text and is allowed by name; a lost link,
    // "connect-info 3", would fail here.
    for (const std::string& line : owner.Take())
        EXPECT_TRUE(line.find("result=0") != std::string::npos || line == "connect-info 0") << line;
}

} // namespace

} // namespace Solvane
