#include "drives/dravik/commands/dravik_com_thread.h"

#include "drives/dravik/commands/dravik_command_processor.h"
#include "drives/dravik/commands/dravik_connect_commands.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_read_value_command.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/scripted_ziv_driver.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"
#include "zk/platform/clock.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ZIV {
namespace {

using zktest::DeliverPending;
using zktest::Hex;
using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivEntry;
using Lines = std::vector<std::string>;

const std::wstring kPort = L"serial.ziv:COM3";

// A window's stand-in: registers a reply target and writes down each reply
// it gets, one line each.
class ReplyRecorder : public wxEvtHandler {
public:
    ReplyRecorder()
    {
        Bind(DravikEVT_CONNECT_INFO,
             [this](DravikConnectInfoWxEvent& e) { lines.push_back("connect-info " + std::to_string(e.GetState())); });
        Bind(DravikEVT_DISCONNECT_INFO,
             [this](DravikDisconnectInfoWxEvent& e) { lines.push_back("disconnect " + std::to_string(e.GetResult())); });
        Bind(DravikEVT_VALUE, [this](DravikValueWxEvent& e) {
            lines.push_back("value " + Hex(e.GetValue().id) + " result=" + std::to_string(e.GetValue().result));
        });
        Bind(DravikEVT_COMMAND_REPLY, [this](DravikCommandReplyWxEvent& e) {
            lines.push_back("command " + std::to_string(e.GetArgument()) + " result=" + std::to_string(e.GetResult()));
        });
    }

    zkx::ReplyToken Token() const { return target_.GetToken(); }

    // True once at least count lines arrived.
    bool WaitForLines(size_t count)
    {
        return zktest::WaitUntil([&] {
            DeliverPending();
            return lines.size() >= count;
        });
    }

    Lines lines;

private:
    zkx::ReplyTarget target_{*this};
};

// Replies with its tag as the argument; a cancel replies the same way.
class TaggedCommand : public DravikCommandProcessor {
public:
    TaggedCommand(int32_t tag, zkx::ReplyToken target)
        : DravikCommandProcessor(target)
        , tag_(tag)
    {
    }
    void Cancel(const DravikComThread& thread, int32_t result) override
    {
        PostReply(&thread, DravikCommandReplyWxEvent(result, tag_, 0));
    }

protected:
    int32_t Execute(DravikComThread& thread) override
    {
        PostReply(&thread, DravikCommandReplyWxEvent(0, tag_, 0));
        return 0;
    }

private:
    const int32_t tag_;
};

// A thread whose oscilloscope polls are only counted, and whose reads and
// polls are written down in order.
class RecordingThread : public DravikComThread {
public:
    using DravikComThread::DravikComThread;

    void Schedule(uint64_t first, uint64_t period, int polls)
    {
        pollsLeft_ = polls;
        SchedulePolls(first, period);
    }
    Lines Steps() const
    {
        const std::lock_guard lock(mutex_);
        return steps_;
    }
    int Polls() const
    {
        const std::lock_guard lock(mutex_);
        return polls_;
    }

protected:
    void PollDeviceScope() override
    {
        scopeSchedule_.nextPollTicks += scopeSchedule_.periodTicks;
        const std::lock_guard lock(mutex_);
        steps_.push_back("poll");
        if (++polls_ >= pollsLeft_)
            StopPolls();
    }
    bool HandleRequest(int32_t id) override
    {
        {
            const std::lock_guard lock(mutex_);
            steps_.push_back("read " + Hex(static_cast<uint32_t>(id)));
        }
        return DravikComThread::HandleRequest(id);
    }

private:
    mutable std::mutex mutex_;
    Lines steps_;
    int polls_ = 0;
    int pollsLeft_ = 0;
};

// A thread over a scripted drive that answers the connect; the owner's
// recorder is the default reply target.
class DravikComThreadTest : public testing::Test {
protected:
    DravikComThreadTest()
    {
        auto made = std::make_shared<ScriptedZivDriver>();
        driver = made.get();
        driverAlive = made;
        Connection::Services services;
        services.makeDriver = [made = std::move(made)](const zkx::DevicePort&) mutable -> std::unique_ptr<DEZ_OV> {
            return zktest::ShareScriptedDriver(made);
        };
        services.readSettings = [] { return ZivLinkSettings{}; };
        std::vector<uint8_t> ident(32, 0);
        ident[28] = 2;
        driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
        driver->Script(ZivEntry::RD_Table, 89, {{0, std::vector<uint8_t>(40, 0), {}}});
        std::vector<uint8_t> features(64, 0);
        features[0] = 3;
        driver->Script(ZivEntry::RD_Table, 230, {{0, features, {}}});
        for (uint32_t table : {101u, 102u, 105u, 109u})
            driver->Script(ZivEntry::RD_Table, table, {{0, {1, 2, 3, 4}, {}}});
        thread = std::make_shared<RecordingThread>(std::move(services));
        thread->ExchangeDefaultReplyTarget(owner.Token());
    }

    ~DravikComThreadTest() override
    {
        if (thread) {
            thread->RequestStop();
            EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
        }
        DeliverPending();
    }

    void Queue(std::unique_ptr<DravikCommandProcessor> command)
    {
        ASSERT_TRUE(thread->QueueCommand(std::move(command), 50));
    }

    // Connects before the loop does anything else.
    void StartConnected()
    {
        ASSERT_TRUE(PostConnect(thread.get(), kPort, zkx::kNoReplyTarget));
        ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(owner.WaitForLines(1));
        ASSERT_EQ(owner.lines, (Lines{"connect-info 0"}));
        owner.lines.clear();
    }

    // The driver lives in the fixture so the test can script and hold it
    // whatever the connection does with its own.

    ReplyRecorder owner;
    ScriptedZivDriver* driver = nullptr;
    std::weak_ptr<ScriptedZivDriver> driverAlive;
    std::shared_ptr<RecordingThread> thread;
};

TEST_F(DravikComThreadTest, OnePassTakesACommandThenListOneThenListTwo)
{
    ASSERT_TRUE(PostConnect(thread.get(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x70065));
    ASSERT_TRUE(PostUrgentValueRequest(thread.get(), 0x70066));
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x70065));
    Queue(std::make_unique<TaggedCommand>(1, zkx::kNoReplyTarget));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(4));
    EXPECT_EQ(owner.lines, (Lines{"connect-info 0", "command 1 result=0", "value 0x70066 result=0",
                                  "value 0x70065 result=0"}));
    EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 101), 1u);
}

TEST_F(DravikComThreadTest, RepliesGoToTheTargetElseTheOwnerElseNowhere)
{
    ReplyRecorder dialog;
    auto closed = std::make_unique<ReplyRecorder>();
    Queue(std::make_unique<TaggedCommand>(1, dialog.Token()));
    Queue(std::make_unique<TaggedCommand>(2, zkx::kNoReplyTarget));
    Queue(std::make_unique<TaggedCommand>(3, closed->Token()));
    closed.reset();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(1));
    ASSERT_TRUE(dialog.WaitForLines(1));
    EXPECT_EQ(owner.lines, (Lines{"command 2 result=0"}));
    EXPECT_EQ(dialog.lines, (Lines{"command 1 result=0"}));

    thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    Queue(std::make_unique<TaggedCommand>(4, zkx::kNoReplyTarget));
    Queue(std::make_unique<TaggedCommand>(5, dialog.Token()));
    ASSERT_TRUE(dialog.WaitForLines(2));
    EXPECT_EQ(dialog.lines.back(), "command 5 result=0");
    EXPECT_EQ(owner.lines.size(), 1u);
}

TEST_F(DravikComThreadTest, ALostLinkAnswersEveryQueuedCommandAndTheNextReadReconnects)
{
    StartConnected();
    driver->Script(ZivEntry::RD_Table, 105, {{kZivNoAnswer, {}, {}}, {0, {1, 2, 3, 4}, {}}});
    driver->HoldNext(ZivEntry::RD_Table, 105);
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x70069));
    ASSERT_TRUE(driver->WaitUntilHeld(10000));
    Queue(std::make_unique<TaggedCommand>(1, zkx::kNoReplyTarget));
    Queue(std::make_unique<TaggedCommand>(2, zkx::kNoReplyTarget));
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x7006A));
    driver->Release();
    ASSERT_TRUE(owner.WaitForLines(5));
    // The loss is told before the answer that found it, so no request made
    // on that answer is cleared with the queues; what was queued is answered
    // offline.
    EXPECT_EQ(owner.lines, (Lines{"command 1 result=3", "command 2 result=3", "value 0x7006A result=3",
                                  "connect-info 3", "value 0x70069 result=7"}));
    EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 106), 0u);

    const size_t onlines = driver->Count(ZivEntry::Online);
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x70069));
    ASSERT_TRUE(owner.WaitForLines(7));
    // The reconnect is told before the answer that came over it, so the
    // owner knows the drive before it takes its value.
    EXPECT_EQ(owner.lines[5], "connect-info 0");
    EXPECT_EQ(owner.lines[6], "value 0x70069 result=0");
    EXPECT_GT(driver->Count(ZivEntry::Online), onlines);
}

ZIV::DravikReadRun ListedRun(std::vector<zkx::NativeID> ids)
{
    return ZIV::DravikReadRun::Listed(ids);
}

// A run reads on without the owner asking, its replies in order, until an
// answer other than 0 or a reply under another id than the one listed.
TEST_F(DravikComThreadTest, ARunReadsOnUntilAnAnswerOtherThanZero)
{
    struct Case {
        const char* what;
        std::vector<zkx::NativeID> ids;
        Lines replies;
    };
    const Case cases[] = {
        {"every id answered", {0x70065, 0x70066}, {"value 0x70065 result=0", "value 0x70066 result=0"}},
        {"a failure", {0x70065, 0x70069, 0x7006D}, {"value 0x70065 result=0", "value 0x70069 result=10"}},
        // The group is read whole and answers under its first id.
        {"a reply under another id", {0x30005, 0x7006D}, {"value 0x30000 result=0"}},
    };
    StartConnected();
    driver->Script(ZivEntry::RD_Table, 105, {{10, {}, {}}});
    driver->SetDefaultAnswer({0, std::vector<uint8_t>(32, 0), {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.lines.clear();
        driver->ClearCalls();
        ASSERT_TRUE(PostReadRun(thread.get(), ListedRun(c.ids), zkx::kNoReplyTarget));
        ASSERT_TRUE(owner.WaitForLines(c.replies.size()));
        ASSERT_TRUE(thread->WaitUntilWaiting());
        DeliverPending();
        EXPECT_EQ(owner.lines, c.replies);
        EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 109), 0u);
    }
}

// The read under way still replies; the ids after it are not read.
TEST_F(DravikComThreadTest, ANewRunOrAStopEndsTheRunAfterTheReadUnderWay)
{
    StartConnected();
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "new run");
        owner.lines.clear();
        driver->ClearCalls();
        driver->HoldNext(ZivEntry::RD_Table, 101);
        ASSERT_TRUE(PostReadRun(thread.get(), ListedRun({0x70065, 0x70066}), zkx::kNoReplyTarget));
        ASSERT_TRUE(driver->WaitUntilHeld(10000));
        if (stop)
            thread->StopReadRun();
        else
            ASSERT_TRUE(PostReadRun(thread.get(), ListedRun({0x7006D}), zkx::kNoReplyTarget));
        driver->Release();
        const Lines expected = stop ? Lines{"value 0x70065 result=0"}
                                    : Lines{"value 0x70065 result=0", "value 0x7006D result=0"};
        ASSERT_TRUE(owner.WaitForLines(expected.size()));
        ASSERT_TRUE(thread->WaitUntilWaiting());
        DeliverPending();
        EXPECT_EQ(owner.lines, expected);
        EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 102), 0u);
    }
}

// As a queued read would be, the run's next read is answered offline, and
// the run does not try the link again.
TEST_F(DravikComThreadTest, ALostLinkAnswersTheRunsNextReadOfflineAndEndsTheRun)
{
    StartConnected();
    driver->Script(ZivEntry::RD_Table, 105, {{kZivNoAnswer, {}, {}}, {0, {1, 2, 3, 4}, {}}});
    driver->HoldNext(ZivEntry::RD_Table, 105);
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x70069));
    ASSERT_TRUE(driver->WaitUntilHeld(10000));
    ASSERT_TRUE(PostReadRun(thread.get(), ListedRun({0x70065, 0x70066}), zkx::kNoReplyTarget));
    driver->Release();
    ASSERT_TRUE(owner.WaitForLines(3));
    ASSERT_TRUE(thread->WaitUntilWaiting());
    DeliverPending();
    EXPECT_EQ(owner.lines, (Lines{"value 0x70065 result=3", "connect-info 3", "value 0x70069 result=7"}));
    EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 101), 0u);
}

// Work handed over while a connect is under way and then fails is answered
// offline, none of it left waiting and none of it trying the link again:
// whether the drive never came online or the link went while the connect
// read the drive's identification. A read marker is dropped.
TEST_F(DravikComThreadTest, AFailedConnectAnswersWhatWasQueuedBehindItOffline)
{
    struct Case {
        const char* what;
        ZivEntry entry;
        uint32_t number;
        Lines connectInfo;
    };
    const Case cases[] = {
        {"Online unanswered", ZivEntry::Online, 0, {"connect-info 7"}},
        // The link the connect opened was never up for the owner: only the
        // connect's own answer says why, no notice of a lost link.
        {"the identification unanswered", ZivEntry::RD_Table, 2, {"connect-info 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.lines.clear();
        driver->Script(c.entry, c.number, {{kZivNoAnswer, {}, {}}});
        driver->HoldNext(c.entry, c.number);
        ASSERT_TRUE(PostConnect(thread.get(), kPort, zkx::kNoReplyTarget));
        if (!thread->IsRunning()) {
            ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
        }
        ASSERT_TRUE(driver->WaitUntilHeld(10000));
        Queue(std::make_unique<TaggedCommand>(1, zkx::kNoReplyTarget));
        ASSERT_TRUE(PostValueRequest(thread.get(), 0x70065));
        ASSERT_TRUE(PostUrgentValueRequest(thread.get(), 0x70066));
        // The end marker of a read never reached: no answer, or the owner
        // would take the read as done.
        ASSERT_TRUE(PostValueRequest(thread.get(), 0x10001));
        driver->Release();

        Lines expected{"command 1 result=3", "value 0x70066 result=3", "value 0x70065 result=3"};
        expected.insert(expected.end(), c.connectInfo.begin(), c.connectInfo.end());
        EXPECT_TRUE(owner.WaitForLines(expected.size()));
        ASSERT_TRUE(thread->WaitUntilWaiting());
        DeliverPending();
        EXPECT_EQ(owner.lines, expected);
        EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 101) + driver->Count(ZivEntry::RD_Table, 102), 0u);
        EXPECT_EQ(driver->Count(c.entry, c.number), 1u) << "no read tried the link again";
        // The entry answers again for the next case.
        driver->Script(c.entry, c.number, {{0, std::vector<uint8_t>(32, 0), {}}});
    }
}

TEST_F(DravikComThreadTest, AConnectToThePortInUseReconnectsAClosedLink)
{
    StartConnected();
    EXPECT_EQ(thread->GetDeviceTypeText(), L"MP");
    ASSERT_TRUE(PostDisconnect(thread.get()));
    ASSERT_TRUE(owner.WaitForLines(1));
    const size_t onlines = driver->Count(ZivEntry::Online);
    ASSERT_TRUE(PostConnect(thread.get(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(owner.WaitForLines(3));
    EXPECT_EQ(owner.lines, (Lines{"disconnect 0", "connect-info 0", "connect-info 0"}));
    const size_t reopened = driver->Count(ZivEntry::Online);
    EXPECT_GT(reopened, onlines);

    ASSERT_TRUE(PostConnect(thread.get(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(owner.WaitForLines(4));
    EXPECT_EQ(owner.lines.back(), "connect-info 0");
    EXPECT_EQ(driver->Count(ZivEntry::Online), reopened);
}

// The GUI thread reads what the worker copied at the connect; the flag set
// before the connect reaches the connection on the worker.
TEST_F(DravikComThreadTest, QueriesReadWhatTheLastConnectFound)
{
    EXPECT_EQ(thread->GetDeviceTypeText(), L"???");
    thread->DisableIdentification();
    StartConnected();
    EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 2), 0u);
    EXPECT_EQ(thread->GetDeviceTypeText(), L"???");
    EXPECT_TRUE(thread->HasDefaultBaudRate());
}

TEST_F(DravikComThreadTest, ADuePollRunsBeforeListOne)
{
    thread->Schedule(zk::MonotonicTicks(), 1000 * zk::kTicksPerMillisecond, 1);
    ASSERT_TRUE(PostUrgentValueRequest(thread.get(), 0x70065));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(zktest::WaitUntil([&] { return thread->Steps().size() >= 2; }));
    EXPECT_EQ(thread->Steps(), (Lines{"poll", "read 0x70065"}));
}

// Polls 20 ms apart: the loop sleeps until each is due instead of passing
// again and again.
TEST_F(DravikComThreadTest, PollsDoNotMakeTheLoopSpin)
{
    constexpr int kPolls = 50;
    thread->Schedule(zk::MonotonicTicks(), 20 * zk::kTicksPerMillisecond, kPolls);
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(zktest::WaitUntil([&] { return thread->Polls() >= kPolls; }, std::chrono::seconds(60)));
    EXPECT_LE(thread->GetLoopPassCount(), uint64_t{3 * kPolls + 3});
}

TEST_F(DravikComThreadTest, AThreadHeldInACallIsLetGoAndEndsQuietly)
{
    StartConnected();
    ReplyRecorder dialog;
    driver->HoldNext(ZivEntry::RD_Table, 109);
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x7006D));
    ASSERT_TRUE(driver->WaitUntilHeld(10000));
    Queue(std::make_unique<TaggedCommand>(1, dialog.Token()));

    thread->RequestStop();
    EXPECT_FALSE(thread->WaitUntilStopped(5, 10));
    thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    std::weak_ptr<RecordingThread> left = thread;
    thread.reset();
    driver->Release();
    // The driver goes with the connection, the last the freed thread owns.
    ASSERT_TRUE(zktest::WaitUntil([&] { return left.expired() && driverAlive.expired(); }));
    ASSERT_TRUE(dialog.WaitForLines(1));
    EXPECT_EQ(dialog.lines, (Lines{"command 1 result=4205"}));
    DeliverPending();
    EXPECT_TRUE(owner.lines.empty());
}

// The read dispatch on a thread that is not started: the test is its worker.
TEST_F(DravikComThreadTest, ReadsAnswerUnderTheGroupsReplyIdOnTheGroupsBusIndex)
{
    ASSERT_EQ(thread->Connect(kPort), kZivOk);
    ASSERT_EQ(thread->GetDeviceTypeText(), L"MP");
    struct Case {
        uint32_t id;
        std::string reply;
        uint32_t busIndex;
        bool callsLibrary;
    } const cases[] = {
        {0x10001, "value 0x10001 result=0", 0, false},
        {0x10002, "value 0x10002", 0, true},
        {0x30005, "value 0x30000", 0, true},
        {0x40001, "value 0x40000", 0, true},
        {0x150007, "value 0x150000", 0, true},
        {0x70065, "value 0x70065 result=0", 0, true},
        {0x1B0000, "value 0x1B0000", 1, true},
        {0x210000, "value 0x210000", 1, true},
        {0x220003, "value 0x220003", 1, true},
        {0x60003, "value 0x60003", 0, true},
        {0xD0000, "value 0xD0000 result=8", 0, false},
        {0x230001, "value 0x230001 result=8", 0, false},
        {0x250000, "value 0x250000 result=8", 0, false},
        {0x5, "value 0x5 result=8", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.id));
        thread->SelectBusAddressIndex(1);
        driver->ClearCalls();
        owner.lines.clear();
        DravikReadValueCommand read(c.id);
        read.Run(thread.get());
        ASSERT_TRUE(owner.WaitForLines(1));
        EXPECT_EQ(owner.lines[0].substr(0, c.reply.size()), c.reply);
        EXPECT_EQ(thread->GetZivConnection().GetBusAddressIndex(), c.busIndex);
        EXPECT_EQ(driver->Count(ZivEntry::RD_Table) + driver->Count(ZivEntry::WR_RD_Table) > 0, c.callsLibrary);
    }
    driver->ClearCalls();
    DravikReadValueCommand read(0x10002);
    read.Run(thread.get());
    EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 88), 1u);
}

TEST(DravikComThreadDefaults, TheSimulatorPortNeverLoadsTheLibrary)
{
    const size_t unused = GetZivLibraryCopyPool().CountUnused();
    Connection::Services services;
    services.readSettings = [] { return ZivLinkSettings(); };
    // Never started: its session is the test's alone.
    DravikComThread thread(std::move(services));
    Connection& connection = thread.GetZivConnection();
    EXPECT_EQ(connection.ConnectTo(zkx::DevicePort(L"simulator.ziv:Simulator")), kZivOk);
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(GetZivLibraryCopyPool().CountUnused(), unused);
}

TEST(DravikPostHelpersTest, NoThreadTakesNothing)
{
    EXPECT_FALSE(PostConnect(nullptr, kPort, zkx::kNoReplyTarget));
    EXPECT_FALSE(PostDisconnect(nullptr));
    EXPECT_FALSE(PostValueRequest(nullptr, 0x20001));
    EXPECT_FALSE(PostUrgentValueRequest(nullptr, 0x20001));
    EXPECT_FALSE(PostReadRun(nullptr, ListedRun({0x20001}), zkx::kNoReplyTarget));
    EXPECT_FALSE(PostAllParameterRequests(nullptr));
    EXPECT_FALSE(PostGroup11Requests(nullptr));
}

} // namespace

} // namespace ZIV
