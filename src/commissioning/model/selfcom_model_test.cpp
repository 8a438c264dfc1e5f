#include "commissioning/model/selfcom_model.h"

#include "commissioning/model/selfcom_texts.h"
#include "commissioning/model/selfcom_wizard_run.h"
#include "model/fake_family_document_test_support.h"
#include "model/parameter_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using commissioning::PausedGroups;
using commissioning::SelfComButton;
using commissioning::SelfComEffect;
using commissioning::SelfComEffectKind;
using commissioning::SelfComPage;
using commissioning::SelfComWizardRun;
using zkx::NativeID;
namespace ids = commissioning::selfcom_ids;
namespace texts = commissioning::texts;

enum class Kind { kDravikM, kDravik, kSolvane };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::kDravikM:
        return "Dravik M";
    case Kind::kDravik:
        return "Dravik";
    case Kind::kSolvane:
        return "Solvane";
    }
    return "?";
}

class SelfComDocument : public zktest::FakeFamilyDocument {
public:
    using FakeFamilyDocument::FakeFamilyDocument;
    bool IsTypeM() const override { return typeM; }
    bool typeM = false;
};

std::string Describe(const SelfComEffect& effect)
{
    char id[16];
    std::snprintf(id, sizeof id, "0x%X", static_cast<unsigned>(effect.id));
    const std::wstring name = commissioning::SelfComPageName(effect.page);
    const std::string page(name.begin(), name.end());
    switch (effect.kind) {
    case SelfComEffectKind::kRequest:
        return std::string("request ") + id;
    case SelfComEffectKind::kSubscribe:
        return "subscribe " + page + " " + id;
    case SelfComEffectKind::kUnsubscribe:
        return "unsubscribe " + page;
    case SelfComEffectKind::kStart:
        return "start";
    case SelfComEffectKind::kContinue:
        return "continue";
    case SelfComEffectKind::kStop:
        return effect.on ? "stop awaited" : "stop";
    case SelfComEffectKind::kAcknowledge:
        return "acknowledge";
    case SelfComEffectKind::kShowPage:
        return "show " + page;
    case SelfComEffectKind::kButton:
        return std::string(effect.button == SelfComButton::kNext   ? "next"
                           : effect.button == SelfComButton::kBack ? "back"
                                                                   : "cancel") +
               (effect.on ? " on" : " off");
    case SelfComEffectKind::kStatus:
        return "status " + page;
    case SelfComEffectKind::kShowDeviceState:
        return "device state";
    case SelfComEffectKind::kConfigVisibility:
        return "config";
    case SelfComEffectKind::kPausedGroups:
        return "paused groups";
    case SelfComEffectKind::kGauge:
        return effect.on ? "gauge shown" : "gauge hidden";
    case SelfComEffectKind::kGaugeValue:
        return "gauge " + std::to_string(effect.value);
    case SelfComEffectKind::kStopFailed:
        return "stop failed";
    }
    return "?";
}

struct SelfComFixture : ::testing::Test {
    zktest::RecordingDocumentShell shell;
    SelfComDocument document{shell};
    std::vector<SelfComEffect> effects;
    // What the commands answer: queued.
    bool queued = true;
    bool stopQueued = true;
    std::unique_ptr<SelfComWizardRun> run;

    void Make(Kind kind)
    {
        document.dravik = kind != Kind::kSolvane;
        document.solvane = kind == Kind::kSolvane;
        document.typeM = kind == Kind::kDravikM;
        document.connected = true;
        run = std::make_unique<SelfComWizardRun>(document, [this](const SelfComEffect& effect) {
            effects.push_back(effect);
            if (effect.kind == SelfComEffectKind::kStop)
                return stopQueued;
            return queued;
        });
    }
    commissioning::SelfComModel& Model() { return run->Model(); }
    void State(uint32_t state) { document.Put(ids::kDriveState, zkx::kValueKey, int64_t{state}); }
    void Put(NativeID id, int64_t value) { document.Put(id, zkx::kValueKey, value); }
    void Speed(double speed) { document.Put(ids::kActualSpeed, zkx::kValueKey, speed); }
    // The page as the wizard shows it: left by the page before.
    void Show(SelfComPage page)
    {
        if (const auto current = Model().GetCurrentPage())
            Model().PageChanging(*current);
        Model().PageChanged(page);
        effects.clear();
    }
    void Value(NativeID id, int64_t value)
    {
        Put(id, value);
        run->Deliver(id);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const SelfComEffect& effect : effects)
            lines.push_back(Describe(effect));
        return lines;
    }
    bool Has(const std::string& line) const
    {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    size_t Count(const std::string& line) const
    {
        const auto lines = Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    SelfComPage Current() { return Model().GetCurrentPage().value_or(SelfComPage::kIntro); }
};

// The transition table: page, trigger and condition give the next page and the effect.
enum class Trigger { kPoll, kValue, kStartReply, kContinueReply };

struct TransitionRow {
    int row;
    Kind kind;
    SelfComPage page;
    Trigger trigger;
    NativeID id;
    // The drive state, the actual speed and the pause code before the trigger.
    uint32_t state;
    double speed;
    int32_t pauseCode;
    // Reports counted before the trigger; the reply's result.
    int counted;
    int32_t result;
    bool connected;
    SelfComPage expected;
    // An effect that must come, one that must not; empty: none.
    const char* effect;
    const char* absent;
    const zkx::ResText* errorText;
};

class SelfComTransitions : public SelfComFixture, public ::testing::WithParamInterface<TransitionRow> {};

TEST_P(SelfComTransitions, GiveNextPageAndEffect)
{
    const TransitionRow& row = GetParam();
    Make(row.kind);
    document.featureBlock[2] = 0x40;
    State(row.state);
    Speed(row.speed);
    Put(ids::kPauseCode, 1);
    Show(row.page);
    for (int i = 0; i < row.counted; ++i)
        Model().AddToProcessCounter(true);
    document.connected = row.connected;
    effects.clear();
    switch (row.trigger) {
    case Trigger::kPoll:
        Model().Poll();
        break;
    case Trigger::kValue:
        if (row.id == ids::kPauseCode)
            Value(ids::kPauseCode, row.pauseCode);
        else
            run->Deliver(row.id);
        break;
    case Trigger::kStartReply:
        Model().StartReply(row.result);
        break;
    case Trigger::kContinueReply:
        Model().ContinueReply(row.result);
        break;
    }
    EXPECT_EQ(Current(), row.expected);
    if (*row.effect) {
        EXPECT_TRUE(Has(row.effect)) << row.effect;
    }
    if (*row.absent) {
        EXPECT_FALSE(Has(row.absent)) << row.absent;
    }
    const std::wstring text = row.errorText ? texts::WithBrand(*row.errorText) : std::wstring();
    EXPECT_EQ(Model().GetErrorText(), text);
}

using P = SelfComPage;
constexpr Trigger kPoll = Trigger::kPoll;
constexpr Trigger kValue = Trigger::kValue;
constexpr Trigger kStart = Trigger::kStartReply;
constexpr Trigger kContinue = Trigger::kContinueReply;
const zkx::ResText* const kAlready = &texts::SelfComErrorAlreadyActive;
const zkx::ResText* const kLost = &texts::SelfComErrorConnection;
const zkx::ResText* const kActivate = &texts::SelfComErrorActivate;

INSTANTIATE_TEST_SUITE_P(
    Rows, SelfComTransitions,
    ::testing::Values(
        TransitionRow{1, Kind::kDravik, P::kIntro, kPoll, 0, 4, 0, 1, 0, 0, true, P::kError, "stop", "", kAlready},
        TransitionRow{1, Kind::kDravikM, P::kConfig, kPoll, 0, 4, 0, 1, 0, 0, true, P::kError, "stop", "", kAlready},
        TransitionRow{1, Kind::kDravik, P::kRelease, kPoll, 0, 4, 0, 1, 0, 0, true, P::kError, "stop", "", kAlready},
        TransitionRow{1, Kind::kDravik, P::kStandstill, kPoll, 0, 4, 0, 1, 0, 0, true, P::kStandstill, "", "stop", nullptr},
        TransitionRow{1, Kind::kSolvane, P::kIntro, kPoll, 0, 4, 0, 1, 0, 0, true, P::kIntro, "", "stop", nullptr},
        TransitionRow{2, Kind::kDravik, P::kStart, kPoll, 0, 3, 0, 1, 0, 0, false, P::kError, "", "", kLost},
        TransitionRow{2, Kind::kSolvane, P::kProcessActivate, kPoll, 0, 0, 0, 1, 0, 0, false, P::kError, "", "", kLost},
        TransitionRow{2, Kind::kDravik, P::kProcessActive, kPoll, 0, 4, 0, 1, 0, 0, false, P::kProcessActive, "", "", nullptr},
        TransitionRow{2, Kind::kDravik, P::kPaused, kPoll, 0, 4, 0, 1, 0, 0, false, P::kPaused, "", "", nullptr},
        TransitionRow{3, Kind::kDravik, P::kStandstill, kValue, ids::kDriveState, 2, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{3, Kind::kSolvane, P::kStandstill, kValue, ids::kDriveState, 3, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{3, Kind::kDravik, P::kStandstill, kValue, ids::kDriveState, 3, 0, 1, 0, 0, true, P::kStandstill, "", "", nullptr},
        TransitionRow{4, Kind::kDravikM, P::kStart, kValue, ids::kDriveState, 2, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{5, Kind::kDravik, P::kStart, kValue, ids::kActualSpeed, 3, 1.5, 1, 0, 0, true, P::kStandstill, "", "", nullptr},
        TransitionRow{5, Kind::kDravik, P::kStart, kValue, ids::kActualSpeed, 3, 0, 1, 0, 0, true, P::kStart, "", "", nullptr},
        TransitionRow{6, Kind::kSolvane, P::kStart, kValue, ids::kDriveState, 7, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{7, Kind::kSolvane, P::kStart, kValue, ids::kDriveState, 3, 0, 1, 0, 0, true, P::kStandstill, "", "", nullptr},
        TransitionRow{7, Kind::kSolvane, P::kStart, kValue, ids::kDriveState, 0, 0, 1, 0, 0, true, P::kStart, "", "", nullptr},
        TransitionRow{8, Kind::kDravik, P::kProcessActivate, kStart, 0, 4, 0, 1, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{8, Kind::kSolvane, P::kProcessActivate, kStart, 0, 5, 0, 1, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{9, Kind::kDravikM, P::kProcessActivate, kStart, 0, 3, 0, 1, 0, 49, true, P::kError, "", "", kActivate},
        TransitionRow{9, Kind::kSolvane, P::kProcessActivate, kStart, 0, 0, 0, 1, 0, 3, true, P::kError, "", "", kActivate},
        TransitionRow{10, Kind::kDravik, P::kProcessActive, kValue, ids::kDriveState, 5, 0, 1, 2, 0, true, P::kError, "", "", nullptr},
        TransitionRow{11, Kind::kDravik, P::kProcessActive, kValue, ids::kDriveState, 4, 0, 1, 2, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{11, Kind::kDravikM, P::kProcessActive, kValue, ids::kDriveState, 3, 0, 1, 1, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{12, Kind::kDravik, P::kProcessActive, kValue, ids::kDriveState, 3, 0, 1, 2, 0, true, P::kProcessReset, "", "", nullptr},
        TransitionRow{13, Kind::kDravik, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 3, 0, 0, true, P::kPaused, "", "", nullptr},
        TransitionRow{13, Kind::kDravik, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 6, 0, 0, true, P::kPaused, "", "", nullptr},
        TransitionRow{13, Kind::kDravik, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 4, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{13, Kind::kDravikM, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 3, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{14, Kind::kSolvane, P::kProcessActive, kValue, ids::kDriveState, 2, 0, 1, 2, 0, true, P::kError, "", "", nullptr},
        TransitionRow{15, Kind::kSolvane, P::kProcessActive, kValue, ids::kDriveState, 5, 0, 1, 2, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{16, Kind::kSolvane, P::kProcessActive, kValue, ids::kDriveState, 0, 0, 1, 2, 0, true, P::kProcessReset, "", "", nullptr},
        TransitionRow{17, Kind::kDravik, P::kPaused, kValue, ids::kDriveState, 5, 0, 1, 0, 0, true, P::kError, "", "continue", nullptr},
        TransitionRow{18, Kind::kDravik, P::kPaused, kValue, ids::kPauseCode, 4, 0, 0, 0, 0, true, P::kProcessActive, "", "continue", nullptr},
        TransitionRow{18, Kind::kDravik, P::kPaused, kValue, ids::kPauseCode, 4, 0, 4, 0, 0, true, P::kProcessActive, "", "continue", nullptr},
        TransitionRow{19, Kind::kDravik, P::kProcessActive, kContinue, 0, 4, 0, 1, 0, 3, true, P::kError, "", "", kActivate},
        TransitionRow{19, Kind::kDravik, P::kProcessActive, kContinue, 0, 4, 0, 1, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{20, Kind::kDravik, P::kProcessReset, kValue, ids::kDriveState, 2, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{20, Kind::kDravikM, P::kProcessReset, kValue, ids::kDriveState, 3, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{20, Kind::kDravik, P::kProcessReset, kValue, ids::kDriveState, 7, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{20, Kind::kDravik, P::kProcessReset, kValue, ids::kDriveState, 4, 0, 1, 0, 0, true, P::kProcessReset, "", "", nullptr},
        TransitionRow{21, Kind::kSolvane, P::kProcessReset, kValue, ids::kDriveState, 0, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{21, Kind::kSolvane, P::kProcessReset, kValue, ids::kDriveState, 3, 0, 1, 0, 0, true, P::kProcessReset, "", "", nullptr}),
    [](const ::testing::TestParamInfo<TransitionRow>& info) {
        std::string name = "Row" + std::to_string(info.param.row) + "_" + std::to_string(info.index);
        return name;
    });

// Which pages a document gets, and the chain Next and Back follow.
struct ChainCase {
    Kind kind;
    std::vector<SelfComPage> chain;
    bool config;
    bool paused;
};

TEST_F(SelfComFixture, PageSetsAndChainsFollowFamilyAndType)
{
    const ChainCase cases[] = {
        {Kind::kDravikM, {P::kIntro, P::kConfig, P::kRelease, P::kStandstill, P::kStart, P::kProcessActivate}, true, false},
        {Kind::kDravik, {P::kIntro, P::kConfig, P::kRelease, P::kStandstill, P::kStart, P::kProcessActivate}, true, true},
        {Kind::kSolvane, {P::kIntro, P::kRelease, P::kStandstill, P::kStart, P::kProcessActivate}, false, false},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        Make(c.kind);
        EXPECT_EQ(Model().HasPage(P::kConfig), c.config);
        EXPECT_EQ(Model().HasPage(P::kPaused), c.paused);
        for (size_t i = 0; i + 1 < c.chain.size(); ++i) {
            EXPECT_EQ(Model().NextOf(c.chain[i]), c.chain[i + 1]);
            if (i + 2 < c.chain.size()) {
                EXPECT_EQ(Model().PreviousOf(c.chain[i + 1]), c.chain[i]);
            }
        }
        EXPECT_EQ(Model().PreviousOf(P::kProcessActivate), std::nullopt);
        EXPECT_EQ(Model().NextOf(P::kPaused), P::kProcessActive);
        EXPECT_EQ(Model().PreviousOf(P::kProcessActive), std::nullopt);
    }
}

// Next walks the whole way on a drive that is ready and still.
TEST_F(SelfComFixture, NextWalksTheChainOnAReadyDrive)
{
    Make(Kind::kDravik);
    State(3);
    Speed(0);
    run->Begin();
    std::vector<SelfComPage> seen{Current()};
    while (run->Next())
        seen.push_back(Current());
    EXPECT_EQ(seen, (std::vector<SelfComPage>{P::kIntro, P::kConfig, P::kRelease, P::kStandstill, P::kStart,
                                              P::kProcessActivate}));
    EXPECT_TRUE(Has("start"));
    EXPECT_FALSE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_FALSE(Model().IsEnabled(SelfComButton::kBack));
}

struct PollCase {
    Kind kind;
    SelfComPage page;
    uint8_t byte2;
    uint8_t byte6;
    uint32_t state;
    std::vector<std::string> requests;
};

TEST_F(SelfComFixture, PollRequestsPerPageAndFeatureBit)
{
    const PollCase cases[] = {
        {Kind::kSolvane, P::kProcessActive, 0x40, 0x40, 5, {"request 0x70058"}},
        {Kind::kDravik, P::kStandstill, 0x40, 0x40, 3, {"request 0x70058", "request 0x6004A", "request 0x6004B"}},
        {Kind::kDravik, P::kProcessActive, 0, 0, 4, {"request 0x70058", "request 0x6004A", "request 0x6004B"}},
        {Kind::kDravik, P::kProcessActive, 0x40, 0x40, 4,
         {"request 0x70058", "request 0x6004A", "request 0x6004B", "request 0x1400D1", "request 0x1400DC"}},
        {Kind::kDravik, P::kPaused, 0x40, 0x40, 4,
         {"request 0x70058", "request 0x6004A", "request 0x6004B", "request 0x1400D1"}},
        {Kind::kDravik, P::kProcessActive, 0, 0x40, 4,
         {"request 0x70058", "request 0x6004A", "request 0x6004B", "request 0x1400DC"}},
        {Kind::kDravik, P::kRelease, 0, 0, 5,
         {"request 0x70058", "request 0x6004A", "request 0x6004B", "request 0x70075", "request 0x70077"}},
        {Kind::kDravik, P::kStart, 0, 0, 5, {"request 0x70058", "request 0x6004A", "request 0x6004B"}},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " on " +
                     std::to_string(static_cast<int>(c.page)));
        Make(c.kind);
        document.featureBlock[2] = c.byte2;
        document.featureBlock[6] = c.byte6;
        State(c.state);
        Show(c.page);
        Model().Poll();
        std::vector<std::string> requests;
        for (const std::string& line : Lines()) {
            if (line.starts_with("request"))
                requests.push_back(line);
        }
        EXPECT_EQ(requests, c.requests);
    }
}

TEST_F(SelfComFixture, DravikProcessResetsAfterTwoRunningReports)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kProcessActive);
    for (const uint32_t state : {4u, 4u}) {
        Value(ids::kDriveState, state);
        EXPECT_EQ(Current(), P::kProcessActive);
    }
    EXPECT_TRUE(Model().IsProcessConfirmed());
    Value(ids::kDriveState, 3);
    EXPECT_EQ(Current(), P::kProcessReset);
}

TEST_F(SelfComFixture, DravikOtherStatesKeepTheProcessUnconfirmed)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kProcessActive);
    for (int i = 0; i < 12; ++i)
        Value(ids::kDriveState, 3);
    EXPECT_EQ(Current(), P::kProcessActive);
    EXPECT_EQ(Model().GetProcessCounter(), 0u);
}

TEST_F(SelfComFixture, SolvaneCountsEveryFourthReport)
{
    Make(Kind::kSolvane);
    State(0);
    Show(P::kProcessActive);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Model().IsProcessConfirmed()) << i;
        Value(ids::kDriveState, 3);
        EXPECT_EQ(Current(), P::kProcessActive);
    }
    EXPECT_EQ(Model().GetProcessCounter(), 2u);
    Value(ids::kDriveState, 3);
    EXPECT_EQ(Current(), P::kProcessReset);
}

TEST_F(SelfComFixture, RunningDriveWithLostLinkGivesErrorOnce)
{
    Make(Kind::kDravik);
    State(4);
    run->Begin();
    effects.clear();
    document.connected = false;
    Model().Poll();
    EXPECT_EQ(Current(), P::kError);
    EXPECT_EQ(Count("show Error"), 1u);
    EXPECT_EQ(Model().GetErrorText(), texts::WithBrand(texts::SelfComErrorAlreadyActive));
    Model().Poll();
    EXPECT_EQ(Count("show Error"), 1u);
}

TEST_F(SelfComFixture, LinkLostForTenPollsEndsTheProcessWait)
{
    for (const P page : {P::kProcessActive, P::kPaused}) {
        Make(Kind::kDravik);
        State(4);
        Show(page);
        document.connected = false;
        for (int i = 0; i < 9; ++i)
            Model().Poll();
        document.connected = true;
        Model().Poll();
        document.connected = false;
        for (int i = 0; i < 9; ++i)
            Model().Poll();
        EXPECT_EQ(Current(), page);
        Model().Poll();
        EXPECT_EQ(Current(), P::kError);
        EXPECT_EQ(Model().GetErrorText(), texts::WithBrand(texts::SelfComErrorConnection));
    }
}

TEST_F(SelfComFixture, ReleaseStatusFollowsTheDriveState)
{
    Make(Kind::kDravik);
    State(2);
    Model().PageChanged(P::kRelease);
    EXPECT_FALSE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L" Please assert the release input! ");
    const auto status = std::find_if(effects.begin(), effects.end(),
                                     [](const SelfComEffect& e) { return e.kind == SelfComEffectKind::kStatus; });
    ASSERT_NE(status, effects.end());
    EXPECT_EQ(status->colour, 0xFFD700u);
    EXPECT_EQ(Lines().back(), "device state");
    // The same text again is not set again.
    effects.clear();
    Value(ids::kDriveState, 2);
    EXPECT_FALSE(Has("status Release"));
    Value(ids::kDriveState, 6);
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L" Self commissioning not possible for this state ");
    Value(ids::kDriveState, 3);
    EXPECT_TRUE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L"");
}

TEST_F(SelfComFixture, ReleaseAcknowledgesTheDriveErrorOnce)
{
    Make(Kind::kDravik);
    State(5);
    Put(ids::kErrorCode, 0);
    Put(ids::kErrorWord, 0x4000);
    Show(P::kIntro);
    Model().PageChanging(P::kIntro);
    Model().PageChanged(P::kRelease);
    EXPECT_EQ(Count("acknowledge"), 1u);
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L" Please clear faults! ");
    Value(ids::kErrorWord, 0x4000);
    Value(ids::kErrorCode, 0);
    EXPECT_EQ(Count("acknowledge"), 1u);
    EXPECT_EQ(Model().GetAcknowledgeCount(), 1);
}

TEST_F(SelfComFixture, ReleaseAcknowledgesOnValueOnlyForThatFault)
{
    Make(Kind::kDravik);
    State(5);
    Put(ids::kErrorCode, 7);
    Put(ids::kErrorWord, 0x4000);
    Show(P::kRelease);
    Model().PageChanging(P::kRelease);
    effects.clear();
    Model().PageChanged(P::kRelease);
    EXPECT_FALSE(Has("acknowledge"));
    Value(ids::kErrorWord, 0x2000);
    Value(ids::kErrorCode, 0);
    EXPECT_FALSE(Has("acknowledge"));
    Value(ids::kErrorWord, 0x4000);
    Value(ids::kErrorCode, 0);
    Value(ids::kErrorCode, 0);
    EXPECT_EQ(Count("acknowledge"), 1u);
}

TEST_F(SelfComFixture, StandstillNeedsExactlyZeroSpeed)
{
    Make(Kind::kDravik);
    State(3);
    Speed(0.0);
    Show(P::kStandstill);
    Model().PageChanging(P::kStandstill);
    Model().PageChanged(P::kStandstill);
    EXPECT_TRUE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_EQ(Model().GetStatusText(P::kStandstill), L"Please make sure that the motor doesn't rotate.");
    Speed(0.001);
    run->Deliver(ids::kActualSpeed);
    EXPECT_FALSE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_EQ(Model().GetStatusText(P::kStandstill), L" Please switch off the inverter! ");
}

struct ConfigCase {
    Kind kind;
    int32_t selector;
    std::vector<NativeID> shown;
    std::vector<NativeID> hidden;
};

TEST_F(SelfComFixture, ConfigItemsFollowTheSelector)
{
    const ConfigCase cases[] = {
        {Kind::kDravik, 40, {0x2016E, 0x201A2, 0x20144, 0x20146, 0x20147}, {0x200CA, 0x2018F}},
        {Kind::kDravik, 30, {0x20144, 0x2010B}, {0x201A2, 0x200CA, 0x2018F}},
        {Kind::kDravik, 300, {0x20146, 0x2010B, 0x2018F},
         {0x20144, 0x20147, 0x20148, 0x20149, 0x2014A, 0x201A2, 0x200CA}},
        {Kind::kDravik, 0, {0x20144, 0x20146, 0x200CA, 0x20147, 0x20148, 0x20149, 0x2014A, 0x201A2, 0x2010B, 0x2018F},
         {}},
        {Kind::kDravik, 250, {0x200CA, 0x2018F, 0x20147}, {0x2010B, 0x20144, 0x201A2}},
        {Kind::kDravikM, 1, {0x20170, 0x20144, 0x20148, 0x20146}, {0x2010B, 0x201A2, 0x200CA, 0x2018F}},
        {Kind::kDravikM, 2, {0x20170, 0x20147, 0x20149}, {0x20144, 0x20148, 0x2010B}},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(c.selector));
        Make(c.kind);
        Put(ids::kModeSelector, c.selector);
        Put(ids::kModeSelectorM, c.selector);
        Show(P::kConfig);
        const auto& shown = Model().GetConfigShown();
        for (const NativeID id : c.shown)
            EXPECT_TRUE(shown.at(id)) << std::hex << id;
        for (const NativeID id : c.hidden)
            EXPECT_FALSE(shown.at(id)) << std::hex << id;
    }
}

TEST_F(SelfComFixture, ConfigMSelectorKeepsItemsForOtherValues)
{
    Make(Kind::kDravikM);
    EXPECT_FALSE(Model().GetConfigShown().at(0x20170));
    Put(ids::kModeSelectorM, 2);
    Show(P::kConfig);
    Value(ids::kModeSelectorM, 5);
    EXPECT_TRUE(Has("config"));
    EXPECT_FALSE(Model().GetConfigShown().at(0x20144));
    Value(ids::kModeSelectorM, 1);
    EXPECT_TRUE(Model().GetConfigShown().at(0x20144));
}

struct PausedCase {
    int32_t code;
    uint8_t byte6;
    PausedGroups groups;
};

TEST_F(SelfComFixture, PausedGroupsFollowThePauseCode)
{
    const PausedCase cases[] = {
        {3, 0x08, {true, true, false, true, false}},
        {3, 0x00, {true, false, true, true, false}},
        {6, 0x00, {false, false, false, false, true}},
        {2, 0x00, {true, true, false, false, false}},
    };
    for (const PausedCase& c : cases) {
        SCOPED_TRACE(c.code);
        Make(Kind::kDravik);
        document.featureBlock[2] = 0x40;
        document.featureBlock[6] = c.byte6;
        State(4);
        Show(P::kPaused);
        EXPECT_TRUE(run->IsSubscribed(P::kPaused, ids::kPauseCode));
        Value(ids::kPauseCode, c.code);
        EXPECT_EQ(Model().GetPausedGroups(), c.groups);
        EXPECT_EQ(Current(), P::kPaused);
    }
}

TEST_F(SelfComFixture, NextOnPausedQueuesOneContinue)
{
    Make(Kind::kDravik);
    document.featureBlock[2] = 0x40;
    State(4);
    Show(P::kProcessActive);
    Value(ids::kPauseCode, 3);
    ASSERT_EQ(Current(), P::kPaused);
    EXPECT_TRUE(Model().IsEnabled(SelfComButton::kNext));
    effects.clear();
    ASSERT_TRUE(run->Next());
    EXPECT_EQ(Current(), P::kProcessActive);
    EXPECT_EQ(Count("continue"), 1u);
    const auto continued = std::find_if(effects.begin(), effects.end(),
                                        [](const SelfComEffect& e) { return e.kind == SelfComEffectKind::kContinue; });
    EXPECT_EQ(continued->page, P::kPaused);
}

TEST_F(SelfComFixture, GaugeOnlyWithItsFeatureBit)
{
    for (const uint8_t byte7 : {uint8_t{0}, uint8_t{0x02}}) {
        Make(Kind::kDravik);
        document.featureBlock[7] = byte7;
        State(4);
        Show(P::kProcessActive);
        EXPECT_EQ(run->IsSubscribed(P::kProcessActive, ids::kProgress), byte7 != 0);
        EXPECT_EQ(Model().IsGaugeShown(), byte7 != 0);
    }
    Value(ids::kProgress, 150);
    EXPECT_TRUE(Has("gauge 100"));
    Value(ids::kProgress, -3);
    EXPECT_TRUE(Has("gauge 0"));
}

// Cancel while the drive may run: the stop must be confirmed.
struct StopCase {
    const char* name;
    Kind kind;
    SelfComPage page;
    bool stopQueued;
    // The stop's reply; none: it never comes.
    std::optional<int32_t> reply;
    bool failed;
};

TEST_F(SelfComFixture, CancelWhileRunningNeedsAConfirmedStop)
{
    const StopCase cases[] = {
        {"stopped", Kind::kDravik, P::kProcessActive, true, 0, false},
        {"refused", Kind::kDravik, P::kProcessActive, true, 3, true},
        {"unanswered", Kind::kDravik, P::kPaused, true, std::nullopt, true},
        {"not queued", Kind::kDravik, P::kProcessReset, false, std::nullopt, true},
        {"activating", Kind::kDravikM, P::kProcessActivate, true, 0, false},
        {"solvane", Kind::kSolvane, P::kProcessActive, true, std::nullopt, true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.kind);
        stopQueued = c.stopQueued;
        State(4);
        Show(c.page);
        run->Cancel();
        EXPECT_EQ(Has("stop awaited"), c.kind != Kind::kSolvane);
        if (c.reply)
            Model().StopReply(*c.reply);
        else if (Model().IsAwaitingStop())
            Model().StopTimedOut();
        EXPECT_FALSE(Model().IsAwaitingStop());
        EXPECT_EQ(Has("stop failed"), c.failed);
        EXPECT_FALSE(Has("continue"));
        EXPECT_EQ(run->GetEnd(), SelfComWizardRun::End::kCancel);
        if (c.failed) {
            const auto box = std::find_if(effects.begin(), effects.end(), [](const SelfComEffect& e) {
                return e.kind == SelfComEffectKind::kStopFailed;
            });
            EXPECT_NE(box->text.find(L"could not be stopped"), std::wstring::npos);
        }
    }
}

TEST_F(SelfComFixture, CancelBeforeTheProcessStopsWithoutWaiting)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kStart);
    run->Cancel();
    EXPECT_TRUE(Has("stop"));
    EXPECT_TRUE(Has("unsubscribe Start"));
    EXPECT_FALSE(Model().IsAwaitingStop());
    EXPECT_FALSE(Has("stop failed"));
}

TEST_F(SelfComFixture, LatePageEventsDoNotActOnAnotherPage)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kProcessActive);
    Model().StartReply(0);
    Model().Value(P::kStandstill, ids::kDriveState);
    EXPECT_EQ(Current(), P::kProcessActive);
    EXPECT_TRUE(effects.empty());
}

TEST_F(SelfComFixture, NoSwitchingKeepsThePage)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kProcessReset);
    Model().SetPageSwitching(false);
    Value(ids::kDriveState, 2);
    EXPECT_EQ(Current(), P::kProcessReset);
    Model().SetPageSwitching(true);
    Value(ids::kDriveState, 2);
    EXPECT_EQ(Current(), P::kDone);
}

} // namespace
