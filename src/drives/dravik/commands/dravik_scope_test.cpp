/*
 * Tests both oscilloscopes against a scripted drive: what is sent, how answers become samples,
 * state and pages, and which notices and replies come out. The fixture connects a thread to the
 * script, gives it stores and notifiers, and then forgets the calls of the connection. Most tests
 * never start the thread and call its functions directly, so each poll or command happens exactly
 * when the test asks; a few start the real loop and wait for it. Notices collect in one shared
 * list and replies in an event handler, and both are emptied when read, so a check sees just what
 * came since the last one.
 */
#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_scope_blocks.h"
#include "drives/dravik/commands/dravik_scope_commands.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/scripted_ziv_driver.h"
#include "support/wait_until.h"
#include "zk/platform/clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ZIV {
namespace {

using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivEntry;
using Lines = std::vector<std::string>;

const std::wstring kPort = L"serial.ziv:COM3";
constexpr uint8_t kFeaturesValid = 0x03;
// Feature bit 3 (1 << 3 = 0x08). It is combined with the valid bits, since a test needs both in
// the first feature byte.
constexpr uint8_t kOutputsAsBits = 0x08;
constexpr uint8_t kKindM = 1;
// The internal recorder's table for the device kind scripted below; settings are written and the
// state is read through the same number.
constexpr uint16_t kInternalScopeTableM = 197;
constexpr uint8_t kScopeMemory = 64;

// The notices of both oscilloscopes, one line each, from whichever thread.
class Notices {
public:
    void Add(std::string line)
    {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    // Hands out the lines and leaves the list empty, so a test also calls it to drop notices it
    // does not care about.
    Lines Take()
    {
        const std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    // Looks without removing, so a wait can ask repeatedly and the full list is still there for
    // the comparison afterwards.
    bool Has(const std::string& line) const
    {
        const std::lock_guard lock(mutex_);
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

private:
    mutable std::mutex mutex_;
    Lines lines_;
};

class DeviceNotices : public zkx::InverterScopeEventNotifier {
public:
    explicit DeviceNotices(Notices& to) : to_(to) {}
    void StartResult(int32_t result) override { to_.Add("start " + std::to_string(result)); }
    void Stopped(int32_t result) override { to_.Add("stopped " + std::to_string(result)); }
    void Error(int32_t code) override { to_.Add("error " + std::to_string(code)); }
    void ConnectionState(int32_t open) override { to_.Add("connection " + std::to_string(open)); }

private:
    Notices& to_;
};

// The prefix "internal" keeps these lines apart from the drive oscilloscope's, as both recorders
// write to the same list.
class InternalNotices : public zkx::InverterInternalScopeEventNotifier {
public:
    explicit InternalNotices(Notices& to) : to_(to) {}
    void Started(int32_t result) override { to_.Add("internal started " + std::to_string(result)); }
    void Stopped(int32_t result) override { to_.Add("internal stopped " + std::to_string(result)); }
    void Error(int32_t code) override { to_.Add("internal error " + std::to_string(code)); }
    void Updated(int32_t value) override { to_.Add("internal updated " + std::to_string(value)); }
    void StateRead() override { to_.Add("internal state"); }
    void DataPageRead() override { to_.Add("internal page"); }

private:
    Notices& to_;
};

// The oscilloscope replies the owner gets.
class ReplyRecorder : public wxEvtHandler {
public:
    ReplyRecorder()
    {
        Bind(DravikEVT_OSCILLOSCOPE, [this](DravikOscilloscopeWxEvent& e) {
            lines.push_back("oscilloscope op=" + std::to_string(e.GetOperation()) +
                            " result=" + std::to_string(e.GetResult()));
        });
    }
    zkx::ReplyToken Token() const { return target_.GetToken(); }
    // Delivers what workers queued, as the GUI thread's idle time does.
    Lines Take()
    {
        // Events posted by a worker stay pending until the application processes them. The loop
        // goes round again in case a handler has queued more.
        wxAppConsole* app = wxAppConsole::GetInstance();
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
        return std::exchange(lines, {});
    }

    Lines lines;

private:
    zkx::ReplyTarget target_{*this};
};

// The poll is the loop's; the tests call it as the worker would.
class ScopeThread : public DravikComThread {
public:
    using DravikComThread::DravikComThread;
    using DravikComThread::ExecuteQueuedCommand;
    using DravikComThread::PollDeviceScope;
    // A reference to the live schedule, not a copy. The tests read it only while no worker is
    // running, so nothing changes it meanwhile.
    const ScopeSchedule& Schedule() const { return scopeSchedule_; }
};

// Packs the words back to back, four bytes each: two words make a block of 8 bytes, which is how
// the tests choose a block's length.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t at = 0;
    for (const uint32_t word : words) {
        drives::StoreDword(bytes.data() + at, word);
        at += 4;
    }
    return bytes;
}

// Keeps the bit pattern instead of converting the number: 2.0f becomes 0x40000000, not 2.
uint32_t FloatWord(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A thread connected to a scripted drive, with the document's stores and
// notifiers; the test is its worker unless it starts it.
class DravikScopeTest : public testing::Test {
protected:
    DravikScopeTest() { MakeThread(kFeaturesValid); }

    // The worker must be finished before the members go, as it may still use the notifiers.
    // Stopping works for a thread that was never started too. The last Take delivers replies still
    // pending while their recorder exists.
    ~DravikScopeTest() override
    {
        thread->RequestStop();
        EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
        replies.Take();
    }

    // Builds a fresh thread and script whose first feature byte the test chooses. The constructor
    // calls it once; a test may call it again for other features, which stops the old thread first
    // and replaces the stores, so channels must be set again.
    void MakeThread(uint8_t featureByte0)
    {
        if (thread) {
            thread->RequestStop();
            ASSERT_TRUE(thread->WaitUntilStopped(200, 50));
        }
        auto made = std::make_unique<ScriptedZivDriver>();
        driver = made.get();
        // The three tables scripted here are read while connecting: one carries the device kind,
        // and table 230 the feature bytes.
        std::vector<uint8_t> ident(32, 0);
        ident[Connection::kDeviceKindOffset] = kKindM;
        driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
        driver->Script(ZivEntry::RD_Table, 89, {{0, std::vector<uint8_t>(40, 0), {}}});
        std::vector<uint8_t> features(64, 0);
        features[0] = featureByte0;
        driver->Script(ZivEntry::RD_Table, 230, {{0, features, {}}});
        Connection::Services services;
        // The driver has a single owner, and a lambda holding it directly could not be copied, so
        // a shared holder carries it. The first call moves the driver out; the raw pointer kept
        // above stays usable as long as the connection owns it.
        auto held = std::make_shared<std::unique_ptr<ScriptedZivDriver>>(std::move(made));
        services.makeDriver = [held](const zkx::DevicePort&) { return std::unique_ptr<DEZ_OV>(std::move(*held)); };
        services.readSettings = [] { return ZivLinkSettings{}; };
        thread = std::make_shared<ScopeThread>(std::move(services));
        thread->ExchangeDefaultReplyTarget(replies.Token());
        ASSERT_EQ(thread->Connect(kPort), kZivOk);
        // Eight channels, one more than a start request can carry beside its header, so that a
        // test can ask for too many.
        deviceData = std::make_shared<zk::ScopeRawData>(1000, 8, true);
        internalData = std::make_shared<zk::ScopeRawData>(2000, kInternalScopeChannels, false);
        thread->SetScopeLinks({deviceData, std::make_shared<DeviceNotices>(notices), internalData,
                               std::make_shared<InternalNotices>(notices)});
        // Connecting has already made calls; dropping them lets a test compare the calls from its
        // own first step on.
        driver->ClearCalls();
    }

    // Fills channels from 0 upwards in the given order; channels beyond the list keep the id they
    // had.
    void UseChannels(std::initializer_list<int32_t> ids)
    {
        uint32_t channel = 0;
        for (const int32_t id : ids)
            deviceData->SetChannelID(channel++, id);
    }

    // The start's exchange, then the blocks in order; the last repeats.
    void ScriptPolls(std::vector<ZivAnswer> blocks)
    {
        blocks.insert(blocks.begin(), ZivAnswer{});
        driver->Script(ZivEntry::WR_RD_Table, 1, std::move(blocks));
    }

    std::vector<std::string> Calls(ZivEntry entry, uint32_t number)
    {
        std::vector<std::string> found;
        for (const zktest::ZivCall& call : driver->Calls()) {
            if (call.entry == entry && call.number == number)
                found.push_back(call.Summary());
        }
        return found;
    }

    // The start and the polls use the same entry and table, so the option tells them apart: only
    // calls with option 1 count as polls.
    size_t Polls()
    {
        size_t n = 0;
        for (const zktest::ZivCall& call : driver->Calls())
            n += call.entry == ZivEntry::WR_RD_Table && call.number == 1 && call.option == 1 ? 1 : 0;
        return n;
    }

    // Each held sample's value of a channel, oldest first.
    std::vector<double> Samples(uint32_t channel)
    {
        // Read from the store's own first index on, so the result holds what the store has now and
        // not what earlier runs left out of it.
        deviceData->Flush(false);
        std::vector<double> values;
        for (uint32_t i = 0; i < deviceData->GetNoOfSamples(); ++i)
            values.push_back(deviceData->GetSample(channel, deviceData->GetFirstSampleIndex() + i, -1.0));
        return values;
    }

    // The order matters: members are destroyed from the last to the first, so the thread goes
    // before the notices and the reply recorder that it and its notifiers refer to.
    ReplyRecorder replies;
    Notices notices;
    ScriptedZivDriver* driver = nullptr;
    std::shared_ptr<ScopeThread> thread;
    std::shared_ptr<zk::ScopeRawData> deviceData;
    std::shared_ptr<zk::ScopeRawData> internalData;
};

// Follows one start and one poll from the request bytes to the stored samples, with the trigger
// output included.
TEST_F(DravikScopeTest, StartAsksForTheHeaderTheTriggerOutputAndEachChannel)
{
    UseChannels({0x70065, 0x90001, 0x30002});
    // Two header words come first because of trigger option 2, then one word per channel, five
    // words in all.
    ScriptPolls({{0, Words({0, 0, FloatWord(1.5f), FloatWord(-2.0f), 2}), {}}});
    ASSERT_EQ(thread->StartDeviceScope(1000, 20, false, false, true), kZivOk);
    // Eight slots of one byte: the header table 88 (0x58), the trigger output's table, the three
    // channels' tables, and zeros in the three slots left over.
    EXPECT_EQ(Calls(ZivEntry::WR_RD_Table, 1), (Lines{"WR_RD_Table 1 0 587265874f000000"}));
    EXPECT_EQ(notices.Take(), (Lines{"start 0"}));
    EXPECT_TRUE(thread->Schedule().running);
    EXPECT_EQ(thread->Schedule().headerLength, 2u);

    thread->PollDeviceScope();
    EXPECT_TRUE(notices.Take().empty());
    EXPECT_EQ(Samples(0), (std::vector<double>{1.5}));
    EXPECT_EQ(Samples(1), (std::vector<double>{-2.0}));
    // The raw word was 2; the sample is 1.0 because this channel is decoded to on or off, unlike
    // the two floats before it.
    EXPECT_EQ(Samples(2), (std::vector<double>{1.0}));
}

// The request has eight slots, one or two of them for the header.
TEST_F(DravikScopeTest, ChannelsBeyondTheRequestAnswer4202AndSendNothing)
{
    // Header and channels together may fill eight slots: 7 + 1 and 6 + 2 fit exactly, while 8 + 1
    // and 7 + 2 make nine. Both sides of the limit are tried for each header length.
    struct Case {
        int channels;
        bool triggerOption2;
        int result;
    } const cases[] = {
        {7, false, kZivOk},
        {8, false, kZivWrongValueCount},
        {6, true, kZivOk},
        {7, true, kZivWrongValueCount},
    };
    // With no blocks the script is just the empty answer to a start, and as the last answer
    // repeats it serves each start in the loop.
    ScriptPolls({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        deviceData->SetInvalidID(0);
        for (int i = 0; i < c.channels; ++i)
            deviceData->SetChannelID(static_cast<uint32_t>(i), 0x70060 + i);
        driver->ClearCalls();
        EXPECT_EQ(thread->StartDeviceScope(1000, 20, false, false, c.triggerOption2), c.result);
        EXPECT_EQ(Calls(ZivEntry::WR_RD_Table, 1).size(), c.result == kZivOk ? 1u : 0u);
        // A refused start is announced with its error code, so the notice comes even though
        // nothing went to the drive.
        EXPECT_EQ(notices.Take(), (Lines{"start " + std::to_string(c.result)}));
        EXPECT_EQ(thread->Schedule().running, c.result == kZivOk);
    }
}

TEST_F(DravikScopeTest, ABlockOfAnotherSizeStopsTheRun)
{
    // One header word and three channels need 4 words, or 16 bytes. Two words are too few and five
    // too many (4202), and 21 bytes are no whole number of words (4207).
    struct Case {
        std::vector<uint8_t> block;
        std::string error;
    } const cases[] = {
        {Words({0, 1}), "error 4202"},
        {Words({0, 1, 2, 3, 4}), "error 4202"},
        {std::vector<uint8_t>(21, 0), "error 4207"},
    };
    UseChannels({0x70065, 0x70066, 0x70067});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ScriptPolls({{0, c.block, {}}});
        ASSERT_EQ(thread->StartDeviceScope(1000, 20, true, false, false), kZivOk);
        notices.Take();
        thread->PollDeviceScope();
        EXPECT_EQ(notices.Take(), (Lines{c.error, "stopped 0"}));
        EXPECT_FALSE(thread->Schedule().running);
        // The largest tick value means that no poll is due, so the loop cannot poll a stopped run.
        EXPECT_EQ(thread->Schedule().nextPollTicks, UINT64_MAX);
        EXPECT_TRUE(Samples(0).empty());
    }
}

// Short gaps in the answers stay silent: three misses in a row are tolerated, and the fourth and
// each one after it are reported. The run continues in every case.
TEST_F(DravikScopeTest, UnansweredPollsAreReportedFromTheFourthInARow)
{
    const ZivAnswer good{0, Words({0, 0}), {}};
    const ZivAnswer none{kZivNoAnswer, {}, {}};
    // A good poll clears the count, so three misses on each side of it report nothing. That case
    // also follows one that ended on four misses, so it shows that a start clears the count as
    // well. Being offline is not counted but reported at once.
    struct Case {
        std::vector<ZivAnswer> polls;
        Lines errors;
    } const cases[] = {
        {{none, none, none, none}, {"error 7"}},
        {{none, none, none, good, none, none, none}, {}},
        {{none, none, none, none, none}, {"error 7", "error 7"}},
        {{{kZivOffline, {}, {}}}, {"error 3"}},
    };
    UseChannels({0x70065});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polls.size());
        ScriptPolls(c.polls);
        ASSERT_EQ(thread->StartDeviceScope(1000, 20, true, false, false), kZivOk);
        notices.Take();
        for (size_t i = 0; i < c.polls.size(); ++i)
            thread->PollDeviceScope();
        Lines errors;
        // Lost and restored links add connection notices to the same list; only the error lines
        // matter here.
        for (const std::string& line : notices.Take()) {
            if (line.starts_with("error"))
                errors.push_back(line);
        }
        EXPECT_EQ(errors, c.errors);
        EXPECT_TRUE(thread->Schedule().running);
    }
}

// The link's loss and return reach the oscilloscope as well as the owner.
TEST_F(DravikScopeTest, APollThatLosesTheLinkReportsItAndTheNextReconnects)
{
    UseChannels({0x70065});
    // The lone miss is below the reporting limit, so the connection notice is the only trace it
    // leaves.
    ScriptPolls({{kZivNoAnswer, {}, {}}, {0, Words({0, 0}), {}}});
    ASSERT_EQ(thread->StartDeviceScope(1000, 20, true, false, false), kZivOk);
    notices.Take();
    thread->PollDeviceScope();
    EXPECT_EQ(notices.Take(), (Lines{"connection 0"}));
    thread->PollDeviceScope();
    EXPECT_EQ(notices.Take(), (Lines{"connection 1"}));
    EXPECT_EQ(Samples(0).size(), 1u);
}

// The next poll is planned from the previous due time and not from the current time, so late polls
// do not stretch the period.
TEST_F(DravikScopeTest, AGoodPollMovesTheNextPollOnByOnePeriodAFailedOneDoesNot)
{
    constexpr uint64_t kPeriod = 20 * zk::kTicksPerMillisecond;
    UseChannels({0x70065});
    ScriptPolls({{0, Words({0, 0}), {}}, {31, {}, {}}, {0, Words({0, 0}), {}}});
    ASSERT_EQ(thread->StartDeviceScope(1000, 20, true, false, false), kZivOk);
    const uint64_t first = thread->Schedule().nextPollTicks;
    EXPECT_EQ(thread->Schedule().periodTicks, kPeriod);
    thread->PollDeviceScope();
    EXPECT_EQ(thread->Schedule().nextPollTicks, first + kPeriod);
    thread->PollDeviceScope();
    EXPECT_EQ(thread->Schedule().nextPollTicks, first + kPeriod);
    // Longer than two periods of 20 ms, so the third poll comes late. Planning from the clock
    // would then give a time later than first + 2 * kPeriod.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    thread->PollDeviceScope();
    EXPECT_EQ(thread->Schedule().nextPollTicks, first + 2 * kPeriod);
}

TEST_F(DravikScopeTest, TheFirstTriggerEndsTheRunATenthOfTheRunTimeLater)
{
    // A tenth of the run time of 300 ms used below.
    constexpr uint64_t kTenth = 30 * zk::kTicksPerMillisecond;
    // Trigger 1 compares the low byte of the header with 5: 0x105 fires, 0x50 does not. Trigger 2
    // tests bit 4 of the second word: 0x10 fires, 0x0F has just the four bits below it. A trigger
    // whose option is off is ignored, even when its value is there.
    struct Case {
        bool option1;
        bool option2;
        uint32_t word0;
        uint32_t word1;
        bool fires;
    } const cases[] = {
        {true, false, 0x105, 0, true},
        {true, false, 0x50, 0, false},
        {false, false, 5, 0, false},
        {false, true, 0, 0x10, true},
        {false, true, 5, 0x0F, false},
        {true, true, 5, 0, true},
    };
    UseChannels({0x70065});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.word0) + " " + std::to_string(c.word1));
        const ZivAnswer block{0, c.option2 ? Words({c.word0, c.word1, 0}) : Words({c.word0, 0}), {}};
        ScriptPolls({block});
        ASSERT_EQ(thread->StartDeviceScope(300, 20, true, c.option1, c.option2), kZivOk);
        // The end is set from the clock during the poll, so its exact value is unknown; the
        // readings before and after the poll give its bounds.
        const uint64_t before = zk::MonotonicTicks();
        thread->PollDeviceScope();
        const uint64_t after = zk::MonotonicTicks();
        if (!c.fires) {
            // An endless run has no end until a trigger sets one, so the largest value must still
            // be there.
            EXPECT_EQ(thread->Schedule().endTicks, UINT64_MAX);
            continue;
        }
        EXPECT_GE(thread->Schedule().endTicks, before + kTenth);
        EXPECT_LE(thread->Schedule().endTicks, after + kTenth);
        // One trigger disarms both options, also in the last case where only the first of the two
        // fired.
        EXPECT_FALSE(thread->Schedule().triggerOption1 || thread->Schedule().triggerOption2);
        // It fires once: a second trigger leaves the end where it is.
        const uint64_t end = thread->Schedule().endTicks;
        notices.Take();
        thread->PollDeviceScope();
        EXPECT_EQ(thread->Schedule().endTicks, end);
        // Waits past the 30 ms, so the third poll finds the run over and stops it.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        thread->PollDeviceScope();
        EXPECT_FALSE(thread->Schedule().running);
        EXPECT_EQ(notices.Take(), (Lines{"stopped 0"}));
    }
}

// Outputs 1 to 4 are bits of the word on drives with feature bit 3, whole
// bytes on older ones; floats and words pass as they are.
TEST_F(DravikScopeTest, ValuesFollowTheChannelsKind)
{
    // Both outputs answer the word 2. Read as bytes, output 1 has byte 0, which is 2 and so on,
    // and output 2 has byte 1, which is 0. Read as bits, output 1 has bit 0, which is clear, and
    // output 2 has bit 1, which is set. The two results are thus exactly swapped.
    struct Case {
        uint8_t features;
        std::vector<double> expected;
    } const cases[] = {
        {kFeaturesValid, {2.5, 4294967295.0, 1.0, 0.0}},
        {kFeaturesValid | kOutputsAsBits, {2.5, 4294967295.0, 0.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.features});
        MakeThread(c.features);
        UseChannels({0x70065, 0x70098, 0x80001, 0x80002});
        ScriptPolls({{0, Words({0, FloatWord(2.5f), 0xFFFFFFFF, 0x2, 0x2}), {}}});
        ASSERT_EQ(thread->StartDeviceScope(1000, 20, true, false, false), kZivOk);
        thread->PollDeviceScope();
        std::vector<double> values;
        for (uint32_t channel = 0; channel < 4; ++channel)
            values.push_back(Samples(channel).at(0));
        EXPECT_EQ(values, c.expected);
    }
}

// A document may have no stores; each operation must then refuse with 4201 before it reaches the
// drive.
TEST_F(DravikScopeTest, WithoutTheDocumentsStoresEveryOperationAnswers4201)
{
    thread->SetScopeLinks({nullptr, std::make_shared<DeviceNotices>(notices), nullptr, nullptr});
    EXPECT_EQ(thread->StartDeviceScope(1000, 20, false, false, false), kZivNoDataBuffer);
    EXPECT_EQ(thread->ConfigureInternalScope({1, 0, 0, 0.0, 0}), kZivNoDataBuffer);
    EXPECT_EQ(thread->ReadInternalScopeState(), kZivNoDataBuffer);
    EXPECT_EQ(thread->ReadInternalScopeDataPage(0, 0, 0), kZivNoDataBuffer);
    EXPECT_TRUE(notices.Take().empty());
    EXPECT_TRUE(driver->Calls().empty());

    // Called directly, the poll has no caller to return the code to, so here the error arrives as
    // a notice and the run is stopped.
    thread->PollDeviceScope();
    EXPECT_EQ(notices.Take(), (Lines{"error 4201", "stopped 0"}));
}

// The words in order are command, word1, four channel ids, trigger, threshold and prescaler; the
// same nine are kept in the store.
TEST_F(DravikScopeTest, AConfigurationSendsNineWordsAndKeepsThem)
{
    // The ids are cut to 16 bits and extended by their sign: 0x12345 becomes 0x2345, 0x8000
    // becomes 0xFFFF8000, and -1 stays all ones.
    for (uint32_t channel = 0; channel < kInternalScopeChannels; ++channel)
        internalData->SetChannelID(channel, std::array<int32_t, 4>{0x70065, -1, 0x12345, 0x8000}[channel]);
    // The second case has command 0 but word1 7 and is still announced as started; only with both
    // at 0 is the notice a stop.
    struct Case {
        zkx::InternalScopeSettings settings;
        std::string notice;
    } const cases[] = {
        {{1, 7, 2, 1.5, 4}, "internal started 0"},
        {{0, 7, 2, 1.5, 4}, "internal started 0"},
        {{0, 0, 2, 1.5, 4}, "internal stopped 0"},
    };
    for (const Case& c : cases) {
        driver->ClearCalls();
        ASSERT_EQ(thread->ConfigureInternalScope(c.settings), kZivOk);
        const std::vector<uint8_t> words = Words({c.settings.command, c.settings.word1, 0x65, 0xFFFFFFFF, 0x2345,
                                                  0xFFFF8000, 2, FloatWord(1.5f), 4});
        // The expected text comes from a call built by hand and summarised by the driver's own
        // function, so this test does not depend on the text format.
        zktest::ZivCall sent;
        sent.entry = ZivEntry::WR_RD_Table;
        sent.number = kInternalScopeTableM;
        sent.bytes = words;
        EXPECT_EQ(Calls(ZivEntry::WR_RD_Table, kInternalScopeTableM), (Lines{sent.Summary()}));
        const zk::ScopeConfig kept = internalData->GetScopeConfig();
        EXPECT_EQ(kept[7], FloatWord(1.5f));
        EXPECT_EQ(kept[5], 0xFFFF8000u);
        EXPECT_EQ(notices.Take(), (Lines{c.notice}));
    }
}

// A failed read does not keep the old state: its missing words count as 0, they are stored, and
// the notice is sent all the same.
TEST_F(DravikScopeTest, TheStateIsStoredWhateverTheReadAnswers)
{
    // Twelve words: two for the wide status with the low word first (0x1000 and 0x2 make
    // 0x200001000), one for the narrow status and nine for the configuration.
    std::vector<uint8_t> state = Words({0x1000, 0x2, 3, 4, 5, 6, 7, 8, 9, 10, FloatWord(0.25f), 12});
    driver->Script(ZivEntry::WR_RD_Table, kInternalScopeTableM, {{0, state, {}}, {31, {}, {}}});
    ASSERT_EQ(thread->ReadInternalScopeState(), kZivOk);
    EXPECT_EQ(internalData->GetScopeStatus().wide, 0x200001000);
    EXPECT_EQ(internalData->GetScopeStatus().narrow, 3);
    EXPECT_EQ(internalData->GetScopeConfig(), (zk::ScopeConfig{4, 5, 6, 7, 8, 9, 10, FloatWord(0.25f), 12}));
    EXPECT_EQ(notices.Take(), (Lines{"internal state"}));

    EXPECT_EQ(thread->ReadInternalScopeState(), 31);
    EXPECT_EQ(internalData->GetScopeStatus().wide, 0);
    EXPECT_EQ(internalData->GetScopeConfig(), zk::ScopeConfig{});
    EXPECT_EQ(notices.Take(), (Lines{"internal state"}));
}

// Unlike the state, a page that could not be read leaves the stored one alone and sends no notice.
TEST_F(DravikScopeTest, APageIsReadAtItsChannelAndBlockAndKeptOnlyWhenRead)
{
    constexpr uint32_t kRecording = 0x100000;
    std::vector<uint8_t> page(64);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>(i);
    // Channel 2, block 10 is page 2 * 125 + 10 = 260, and 260 pages of 64 bytes make the offset
    // 16640.
    driver->Script(ZivEntry::RD_Page, kRecording + 16640, {{0, page, {}}, {31, {}, {}}});
    ASSERT_EQ(thread->ReadInternalScopeDataPage(kRecording, 2, 10), kZivOk);
    EXPECT_EQ(Calls(ZivEntry::RD_Page, kRecording + 16640), (Lines{"RD_Page 64 1065216 40"}));
    // Word 1 covers bytes 4 to 7 of the counting pattern, lowest byte first.
    EXPECT_EQ(internalData->GetDataPage()[1], 0x07060504u);
    EXPECT_EQ(notices.Take(), (Lines{"internal page"}));

    EXPECT_EQ(thread->ReadInternalScopeDataPage(kRecording, 2, 10), 31);
    EXPECT_EQ(internalData->GetDataPage()[1], 0x07060504u);
    EXPECT_TRUE(notices.Take().empty());
    // The last page of the last channel: page 499, at offset 31936.
    EXPECT_EQ(InternalScopePageAddress(0, 3, 124), (3u * 125 + 124) * 64);
}

// What the driver was asked, by entry, in order.
Lines Entries(const std::vector<zktest::ZivCall>& calls)
{
    Lines entries;
    for (const zktest::ZivCall& call : calls) {
        const std::string summary = call.Summary();
        entries.push_back(summary.substr(0, summary.find(' ')));
    }
    return entries;
}

// The first word of each page the run holds, oldest first.
std::vector<uint32_t> TakeFirstWords(zkx::InternalScopePageRun& run)
{
    std::vector<uint32_t> words;
    while (const std::optional<zk::ScopeDataPage> page = run.Take())
        words.push_back((*page)[0]);
    return words;
}

constexpr uint32_t kRunRecording = 0x100000;
using RunPage = zkx::InternalScopePageRun::Page;

// Runs the chain on the real worker thread, with the third of four pages failing.
TEST_F(DravikScopeTest, ARunReadsItsPagesInOrderIntoTheRunAndEndsAtAFailedPage)
{
    const std::vector<RunPage> pages{{0, 0}, {2, 7}, {4, 124}, {1, 0}};
    // The third page fails.
    const uint8_t fills[] = {1, 2, 0, 3};
    for (size_t i = 0; i < pages.size(); ++i)
        driver->Script(ZivEntry::RD_Page, InternalScopePageAddress(kRunRecording, pages[i].set, pages[i].block),
                       {{static_cast<uint8_t>(fills[i] == 0 ? 31 : 0), std::vector<uint8_t>(64, fills[i]), {}}});
    const auto run = std::make_shared<zkx::InternalScopePageRun>(kRunRecording, pages);
    // Queued before the thread starts, so the command is waiting when the worker begins.
    ASSERT_TRUE(PostInternalScopePageRun(thread.get(), run));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(zktest::WaitUntil([&] { return driver->Count(ZivEntry::RD_Page) >= 3; }));
    // Three reads alone would not prove that the run ended; once the worker waits again, a fourth
    // read would have shown up.
    ASSERT_TRUE(thread->WaitUntilWaiting());
    EXPECT_EQ(driver->Count(ZivEntry::RD_Page), 3u) << "nothing after the failed page";
    EXPECT_EQ(driver->Count(ZivEntry::RD_Page, InternalScopePageAddress(kRunRecording, 4, 124)), 1u);
    EXPECT_EQ(TakeFirstWords(*run), (std::vector<uint32_t>{0x01010101, 0x02020202}));
    EXPECT_EQ(notices.Take(), (Lines{"internal page", "internal page"}));
    EXPECT_EQ(internalData->GetDataPage(), zk::ScopeDataPage{}) << "a run's pages go to the run only";
    EXPECT_EQ(thread->GetZivConnection().GetBusAddressIndex(), 1u);
}

TEST_F(DravikScopeTest, BetweenTwoPagesOfARunTheIdleWorkGetsATurnAndACancelEndsTheRun)
{
    for (uint8_t block = 0; block < 5; ++block)
        driver->Script(ZivEntry::RD_Page, InternalScopePageAddress(kRunRecording, 0, block),
                       {{0, std::vector<uint8_t>(64, 1), {}}});
    const auto run = std::make_shared<zkx::InternalScopePageRun>(
        kRunRecording, std::vector<RunPage>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // The drive oscilloscope runs too: its first poll is due now, the next
    // one ten seconds later.
    UseChannels({0x70065});
    ScriptPolls({{0, Words({0, 0}), {}}});
    ASSERT_EQ(thread->StartDeviceScope(60'000, 10'000, true, false, false), kZivOk);
    ASSERT_TRUE(PostUrgentValueRequest(thread.get(), 0x70066));
    ASSERT_TRUE(PostValueRequest(thread.get(), 0x70065));
    ASSERT_TRUE(PostInternalScopePageRun(thread.get(), run));
    // Forgets the exchange of the oscilloscope's start, so that the sequence compared below begins
    // with the first page.
    driver->ClearCalls();
    // The test is the worker: each step reads its page, lets the poll or one
    // value through and queues the next.
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(thread->ExecuteQueuedCommand(), zkx::StepResult::kSucceeded) << step;
    // The due poll goes first, then one value request per gap. Four pages leave four gaps, but the
    // last has nothing to do: both values are read and the next poll is seconds away.
    EXPECT_EQ(Entries(driver->Calls()),
              (Lines{"RD_Page", "WR_RD_Table", "RD_Page", "RD_Table", "RD_Page", "RD_Table", "RD_Page"}));
    EXPECT_EQ(Samples(0).size(), 1u);
    // The fifth page's command is already queued, so the cancel has to be noticed when that
    // command runs.
    run->Cancel();
    EXPECT_EQ(thread->ExecuteQueuedCommand(), zkx::StepResult::kSucceeded);
    EXPECT_EQ(driver->Count(ZivEntry::RD_Page), 4u) << "a cancelled run reads nothing more";
    EXPECT_EQ(thread->ExecuteQueuedCommand(), zkx::StepResult::kNothingTaken) << "and queues nothing";
    // Pages read before the cancel stay in the run and can still be taken.
    EXPECT_EQ(TakeFirstWords(*run).size(), 4u);
}

// Calls each command's Run directly and checks the returned result, the bus index, the reply and
// the notices together. Unknown operations and modes succeed without a transfer of their own, but
// still select the index.
TEST_F(DravikScopeTest, CommandsReplyWithTheirOperationOnTheirBusIndex)
{
    UseChannels({0x70065});
    ScriptPolls({});
    // Just three of the twelve state words; the rest read 0, which is enough as only the notice is
    // checked.
    driver->Script(ZivEntry::WR_RD_Table, kInternalScopeTableM, {{0, Words({1, 2, 3}), {}}});
    // Channel 1, block 0 with a recording address of 0 is page 125, so it lies at 125 * 64 = 8000.
    driver->Script(ZivEntry::RD_Page, 64 * 125, {{0, std::vector<uint8_t>(64, 1), {}}});
    const DravikOscilloscopeCommand::Start start{1000, 20, false, false, false};
    struct Case {
        std::unique_ptr<DravikCommandProcessor> command;
        uint32_t busIndex;
        int32_t result;
        Lines replies;
        Lines notices;
    };
    Case cases[] = {
        {std::make_unique<DravikOscilloscopeCommand>(DravikOscilloscopeCommand::kStart, start), 0, 0,
         {"oscilloscope op=1 result=0"}, {"start 0"}},
        {std::make_unique<DravikOscilloscopeCommand>(DravikOscilloscopeCommand::kStop, start), 0, 0,
         {"oscilloscope op=2 result=0"}, {"stopped 0"}},
        {std::make_unique<DravikOscilloscopeCommand>(7, start), 0, 0, {"oscilloscope op=0 result=0"}, {}},
        {std::make_unique<DravikInternalScopeCommand>(DravikInternalScopeCommand::kStartRecording,
                                                      zkx::InternalScopeSettings{}, DravikInternalScopeCommand::Page{}),
         1, 0, {}, {"internal started 0"}},
        {std::make_unique<DravikInternalScopeCommand>(DravikInternalScopeCommand::kStopRecording,
                                                      zkx::InternalScopeSettings{}, DravikInternalScopeCommand::Page{}),
         1, 0, {}, {"internal stopped 0"}},
        {std::make_unique<DravikInternalScopeCommand>(DravikInternalScopeCommand::kReadState,
                                                      zkx::InternalScopeSettings{}, DravikInternalScopeCommand::Page{}),
         1, 0, {}, {"internal state"}},
        {std::make_unique<DravikInternalScopeCommand>(DravikInternalScopeCommand::kReadPage,
                                                      zkx::InternalScopeSettings{}, DravikInternalScopeCommand::Page{0, 1, 0}),
         1, 0, {}, {"internal page"}},
        {std::make_unique<DravikInternalScopeCommand>(5, zkx::InternalScopeSettings{}, DravikInternalScopeCommand::Page{}),
         1, 0, {}, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.replies.empty() ? c.notices.empty() ? "none" : c.notices[0] : c.replies[0]);
        // Starts from the other index, so a command that forgot to select its own would be caught.
        thread->SelectBusAddressIndex(1 - c.busIndex);
        EXPECT_EQ(c.command->Run(thread.get()), c.result);
        EXPECT_EQ(thread->GetZivConnection().GetBusAddressIndex(), c.busIndex);
        EXPECT_EQ(replies.Take(), c.replies);
        EXPECT_EQ(notices.Take(), c.notices);
    }
}

// A command cancelled before it ran must still answer whoever waits: the drive oscilloscope with
// its reply event, the internal recorder through its notifier, and neither with a call to the
// drive.
TEST_F(DravikScopeTest, ACancelAnswersWhereTheCommandWouldHave)
{
    DravikOscilloscopeCommand start(DravikOscilloscopeCommand::kStart, {});
    DravikOscilloscopeCommand stop(DravikOscilloscopeCommand::kStop, {});
    DravikInternalScopeCommand page(DravikInternalScopeCommand::kReadPage, {}, {});
    DravikInternalScopePageRunCommand run(
        std::make_shared<zkx::InternalScopePageRun>(0, std::vector<RunPage>{{0, 0}}), 0);
    start.Cancel(*thread, kZivOffline);
    stop.Cancel(*thread, kZivThreadError);
    page.Cancel(*thread, kZivOffline);
    run.Cancel(*thread, kZivThreadError);
    EXPECT_EQ(replies.Take(), (Lines{"oscilloscope op=1 result=3", "oscilloscope op=2 result=4205"}));
    EXPECT_EQ(notices.Take(), (Lines{"internal error 3", "internal error 4205"}));
    EXPECT_TRUE(driver->Calls().empty());
}

// The loop polls at the period until the run time is over: every poll is
// one sample.
TEST_F(DravikScopeTest, TheLoopSamplesEachPollUntilTheRunEnds)
{
    UseChannels({0x70065});
    ScriptPolls({{0, Words({0, FloatWord(3.0f)}), {}}});
    ASSERT_TRUE(PostStartDeviceScope(thread.get(), 200, 20, false, false, false));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    // The stop notice is the last of the run, so no more samples follow once it is seen.
    ASSERT_TRUE(zktest::WaitUntil([&] { return notices.Has("stopped 0"); }));
    EXPECT_EQ(notices.Take(), (Lines{"start 0", "stopped 0"}));
    EXPECT_EQ(replies.Take(), (Lines{"oscilloscope op=1 result=0"}));
    const std::vector<double> samples = Samples(0);
    // 200 ms at a period of 20 ms would give about ten samples; the low bound allows for a slow
    // machine, and the comparison with the number of polls is the exact check.
    EXPECT_GE(samples.size(), 2u);
    EXPECT_EQ(samples.size(), Polls());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](double v) { return v == 3.0; }));
}

// Each helper must answer false at once instead of reaching through the null pointer. The page run
// gets a real run object, so its refusal comes from the missing thread.
TEST(DravikScopePostHelpersTest, NoThreadTakesNothing)
{
    EXPECT_FALSE(PostStartDeviceScope(nullptr, 1000, 20, false, false, false));
    EXPECT_FALSE(PostStopDeviceScope(nullptr));
    EXPECT_FALSE(PostInternalScopeStart(nullptr, 1, 0, 0, 0.0, 0));
    EXPECT_FALSE(PostInternalScopeSettings(nullptr, 0, 0, 0.0, 0));
    EXPECT_FALSE(PostInternalScopeStateRead(nullptr, 0, 0, 0.0, 0));
    EXPECT_FALSE(PostInternalScopeDataRead(nullptr, 0, 0, 0));
    EXPECT_FALSE(
        PostInternalScopePageRun(nullptr, std::make_shared<zkx::InternalScopePageRun>(0, std::vector<RunPage>{})));
}

} // namespace

} // namespace ZIV
