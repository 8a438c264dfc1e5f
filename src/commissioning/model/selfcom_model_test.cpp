/*
 * Runs the self-commissioning model without a window: a fake document holds the drive's values,
 * and a sink records the model's effects and answers for the windows. A test calls Make first,
 * puts values into the document, enters a page, then triggers a poll, value, reply or button and
 * checks the page, the recorded effects and the model's own state. A value event carries just an
 * id, so the value has to be in the document before the event is delivered. The results tests add
 * an access level, parameters and identified slots, and look at what the Done and Error pages show
 * after their read. Values in the document outlast a Make, so loops over cases set what they
 * depend on again.
 */
#include "commissioning/model/selfcom_model.h"

#include "commissioning/model/selfcom_texts.h"
#include "support/selfcom_wizard_run.h"
#include "model/fake_family_document_test_support.h"
#include "model/parameter_object.h"
#include "support/recording_app_services.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Both Dravik kinds set the same family flag and differ in the device type alone; that type
// decides whether the Paused page exists and which selector the Config page follows.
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

using SelfComDocument = zktest::FakeFamilyDocument;

// Tests compare effects as these lines. A line holds just part of an effect: the text and colour
// of a status or a failed stop are left out, so tests that need them search the effects
// themselves.
std::string Describe(const SelfComEffect& effect)
{
    // Sixteen characters are enough: "0x", up to eight hex digits of a 32-bit id and the
    // terminator take eleven. Id 0x70058 becomes "request 0x70058", and the hex letters are upper
    // case.
    char id[16];
    std::snprintf(id, sizeof id, "0x%X", static_cast<unsigned>(effect.id));
    const std::wstring name = commissioning::SelfComPageName(effect.page);
    // Narrows the name one character at a time, which keeps it intact because the page names are
    // plain ASCII words.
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
        // The two stops get different lines because Has compares whole lines: asking for "stop"
        // does not match a stop whose reply the wizard awaits.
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
    case SelfComEffectKind::kReadResults:
        return "read " + page;
    case SelfComEffectKind::kRequestExtraValues:
        return "extra values";
    case SelfComEffectKind::kPolling:
        return effect.on ? "poll on" : "poll off";
    case SelfComEffectKind::kResults:
        return "results " + page;
    case SelfComEffectKind::kCancelShown:
        return effect.on ? "cancel shown" : "cancel hidden";
    case SelfComEffectKind::kDoneChain:
        return effect.on ? "done to config" : "done finishes";
    case SelfComEffectKind::kErrorBlock:
        return "error block";
    }
    return "?";
}

// The order of the members matters. The run comes last and so is destroyed first, while the
// document it refers to and the effects its sink writes to still exist; the model's destructor may
// still clear compare values in that document.
struct SelfComFixture : ::testing::Test {
    zktest::RecordingDocumentShell shell;
    SelfComDocument document{shell};
    std::vector<SelfComEffect> effects;
    // What the commands answer: queued.
    bool queued = true;
    // Answers for the stop alone, so that a case can refuse it while other commands still count as
    // queued.
    bool stopQueued = true;
    // What the results' read answers, and what it puts into the document.
    bool readCompletes = true;
    // Runs inside the model's own call for the read, before the answer is given. A test can look
    // at the model in the middle of the read, or post an event into it as a modal loop would.
    std::function<void()> onRead;
    std::unique_ptr<SelfComWizardRun> run;

    // Starts a new model on the same document. The family and device type are set before the run
    // is built, since the model takes its pages from them. The link is restored too, so a case
    // that dropped it does not affect the next one.
    void Make(Kind kind)
    {
        document.dravik = kind != Kind::kSolvane;
        document.solvane = kind == Kind::kSolvane;
        document.deviceType.type = kind == Kind::kDravikM ? zkx::DeviceType::kM : zkx::DeviceType::kNone;
        document.connected = true;
        // The new run is complete before the assignment destroys the old one, so for a moment two
        // of them refer to the document.
        run = std::make_unique<SelfComWizardRun>(document, [this](const SelfComEffect& effect) {
            // Recorded before the answer is chosen, so a refused command is in the list as well:
            // finding its line proves that the model asked, not that the command was queued.
            effects.push_back(effect);
            if (effect.kind == SelfComEffectKind::kStop)
                return stopQueued;
            if (effect.kind == SelfComEffectKind::kReadResults) {
                if (onRead)
                    onRead();
                return readCompletes;
            }
            return queued;
        });
    }
    commissioning::SelfComModel& Model() { return run->Model(); }
    void State(uint32_t state) { document.Put(ids::kDriveStateId, zkx::kValueKey, int64_t{state}); }
    void Put(NativeID id, int64_t value) { document.Put(id, zkx::kValueKey, value); }
    // The standstill checks take their speed from the value under kMotorVoltageId. It is stored as
    // a double, so fractions such as 0.001 reach the model.
    void Speed(double speed) { document.Put(ids::kMotorVoltageId, zkx::kValueKey, speed); }
    // The page as the wizard shows it: left by the page before.
    void Show(SelfComPage page)
    {
        // Leaves the old page as a user's move would, since the model is not showing a page itself
        // at this point. The effects are cleared at the end, so what leaving and entering caused
        // is gone; tests that look at the effects of an entry call PageChanged themselves.
        if (const auto current = Model().GetCurrentPage())
            Model().PageChanging(*current);
        Model().PageChanged(page);
        effects.clear();
    }
    // Stores the value first and delivers the event second. In the other order the model would
    // react to the value from before.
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
        // The local copy is needed: each call of Lines builds a new vector, and the begin and end
        // of a search must come from the same one.
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    size_t Count(const std::string& line) const
    {
        const auto lines = Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Reads as Intro when no page has been shown yet, so an expected Intro does not prove by
    // itself that the page was entered.
    SelfComPage Current() { return Model().GetCurrentPage().value_or(SelfComPage::kIntro); }
};

// The transition table: page, trigger and condition give the next page and the effect.
enum class Trigger { kPoll, kValue, kStartReply, kContinueReply };

// One row sets up a page, fires a single trigger and names what must follow. Rows with the same
// number cover one transition under different conditions, often one where it happens and one where
// it must not.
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
    // Null means that the error text must stay empty. This also holds for rows that end on the
    // Error page because of the drive's state, such as rows 10, 14 and 17: the page changes but no
    // text is set.
    const zkx::ResText* errorText;
};

class SelfComTransitions : public SelfComFixture, public ::testing::WithParamInterface<TransitionRow> {};

TEST_P(SelfComTransitions, GiveNextPageAndEffect)
{
    const TransitionRow& row = GetParam();
    Make(row.kind);
    // Set before the page is shown, because pages choose their subscriptions on entry according to
    // the feature bits; without this bit the pause code's event would not reach the page.
    document.featureBlock[2] = 0x40;
    State(row.state);
    Speed(row.speed);
    // The pause code starts at 1 for every row. The row's own code is put in at the trigger, so it
    // arrives as a change on a page that is already open.
    Put(ids::kPauseCode, 1);
    Show(row.page);
    // Two counts confirm the process. A drive in state 3 stays on ProcessActive with one count, as
    // in row 11, and goes on to ProcessReset with two, as in row 12.
    for (int i = 0; i < row.counted; ++i)
        Model().AddToProcessCounter(true);
    // The link is dropped after the page has been entered, so the trigger is the first event to
    // meet the lost connection.
    document.connected = row.connected;
    effects.clear();
    switch (row.trigger) {
    case Trigger::kPoll:
        Model().Poll();
        break;
    case Trigger::kValue:
        // Other ids have their value in the document already, from State or Speed above, and need
        // just the event.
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
    // Looks at the first character, so an empty string means that the row makes no demand on the
    // effects.
    if (*row.effect) {
        EXPECT_TRUE(Has(row.effect)) << row.effect;
    }
    if (*row.absent) {
        EXPECT_FALSE(Has(row.absent)) << row.absent;
    }
    // The model is new for each row and its error text starts empty, so a text set by mistake
    // fails a row that expects none.
    const std::wstring text = row.errorText ? texts::WithBrand(*row.errorText) : std::wstring();
    EXPECT_EQ(Model().GetErrorText(), text);
}

using P = SelfComPage;
constexpr Trigger kPoll = Trigger::kPoll;
constexpr Trigger kValue = Trigger::kValue;
constexpr Trigger kStart = Trigger::kStartReply;
constexpr Trigger kContinue = Trigger::kContinueReply;
// The table keeps addresses of the texts; the brand is put in when the row runs.
const zkx::ResText* const kAlready = &texts::SelfComErrorAlreadyActive;
const zkx::ResText* const kLost = &texts::SelfComErrorConnection;
const zkx::ResText* const kActivate = &texts::SelfComErrorActivate;

// A state number has to be read together with its family. State 3 keeps a Dravik on Standstill but
// sends a Solvane back to Release, and after a confirmed process state 3 takes a Dravik to
// ProcessReset, where a Solvane gets there with state 0. In row 1 a Dravik found in state 4 on an
// early page gets a stop that awaits no reply. In row 2 a lost link ends Start and ProcessActivate
// at the first poll, while ProcessActive and Paused tolerate it for a while.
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
        TransitionRow{3, Kind::kDravik, P::kStandstill, kValue, ids::kDriveStateId, 2, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{3, Kind::kSolvane, P::kStandstill, kValue, ids::kDriveStateId, 3, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{3, Kind::kDravik, P::kStandstill, kValue, ids::kDriveStateId, 3, 0, 1, 0, 0, true, P::kStandstill, "", "", nullptr},
        TransitionRow{4, Kind::kDravikM, P::kStart, kValue, ids::kDriveStateId, 2, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{5, Kind::kDravik, P::kStart, kValue, ids::kMotorVoltageId, 3, 1.5, 1, 0, 0, true, P::kStandstill, "", "", nullptr},
        TransitionRow{5, Kind::kDravik, P::kStart, kValue, ids::kMotorVoltageId, 3, 0, 1, 0, 0, true, P::kStart, "", "", nullptr},
        TransitionRow{6, Kind::kSolvane, P::kStart, kValue, ids::kDriveStateId, 7, 0, 1, 0, 0, true, P::kRelease, "", "", nullptr},
        TransitionRow{7, Kind::kSolvane, P::kStart, kValue, ids::kDriveStateId, 3, 0, 1, 0, 0, true, P::kStandstill, "", "", nullptr},
        TransitionRow{7, Kind::kSolvane, P::kStart, kValue, ids::kDriveStateId, 0, 0, 1, 0, 0, true, P::kStart, "", "", nullptr},
        TransitionRow{8, Kind::kDravik, P::kProcessActivate, kStart, 0, 4, 0, 1, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{8, Kind::kSolvane, P::kProcessActivate, kStart, 0, 5, 0, 1, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{9, Kind::kDravikM, P::kProcessActivate, kStart, 0, 3, 0, 1, 0, 49, true, P::kError, "", "", kActivate},
        TransitionRow{9, Kind::kSolvane, P::kProcessActivate, kStart, 0, 0, 0, 1, 0, 3, true, P::kError, "", "", kActivate},
        TransitionRow{10, Kind::kDravik, P::kProcessActive, kValue, ids::kDriveStateId, 5, 0, 1, 2, 0, true, P::kError, "", "", nullptr},
        TransitionRow{11, Kind::kDravik, P::kProcessActive, kValue, ids::kDriveStateId, 4, 0, 1, 2, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{11, Kind::kDravikM, P::kProcessActive, kValue, ids::kDriveStateId, 3, 0, 1, 1, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{12, Kind::kDravik, P::kProcessActive, kValue, ids::kDriveStateId, 3, 0, 1, 2, 0, true, P::kProcessReset, "", "", nullptr},
        TransitionRow{13, Kind::kDravik, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 3, 0, 0, true, P::kPaused, "", "", nullptr},
        TransitionRow{13, Kind::kDravik, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 6, 0, 0, true, P::kPaused, "", "", nullptr},
        TransitionRow{13, Kind::kDravik, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 4, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{13, Kind::kDravikM, P::kProcessActive, kValue, ids::kPauseCode, 4, 0, 3, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{14, Kind::kSolvane, P::kProcessActive, kValue, ids::kDriveStateId, 2, 0, 1, 2, 0, true, P::kError, "", "", nullptr},
        TransitionRow{15, Kind::kSolvane, P::kProcessActive, kValue, ids::kDriveStateId, 5, 0, 1, 2, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{16, Kind::kSolvane, P::kProcessActive, kValue, ids::kDriveStateId, 0, 0, 1, 2, 0, true, P::kProcessReset, "", "", nullptr},
        TransitionRow{17, Kind::kDravik, P::kPaused, kValue, ids::kDriveStateId, 5, 0, 1, 0, 0, true, P::kError, "", "continue", nullptr},
        TransitionRow{18, Kind::kDravik, P::kPaused, kValue, ids::kPauseCode, 4, 0, 0, 0, 0, true, P::kProcessActive, "", "continue", nullptr},
        TransitionRow{18, Kind::kDravik, P::kPaused, kValue, ids::kPauseCode, 4, 0, 4, 0, 0, true, P::kProcessActive, "", "continue", nullptr},
        TransitionRow{19, Kind::kDravik, P::kProcessActive, kContinue, 0, 4, 0, 1, 0, 3, true, P::kError, "", "", kActivate},
        TransitionRow{19, Kind::kDravik, P::kProcessActive, kContinue, 0, 4, 0, 1, 0, 0, true, P::kProcessActive, "", "", nullptr},
        TransitionRow{20, Kind::kDravik, P::kProcessReset, kValue, ids::kDriveStateId, 2, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{20, Kind::kDravikM, P::kProcessReset, kValue, ids::kDriveStateId, 3, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{20, Kind::kDravik, P::kProcessReset, kValue, ids::kDriveStateId, 7, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{20, Kind::kDravik, P::kProcessReset, kValue, ids::kDriveStateId, 4, 0, 1, 0, 0, true, P::kProcessReset, "", "", nullptr},
        TransitionRow{21, Kind::kSolvane, P::kProcessReset, kValue, ids::kDriveStateId, 0, 0, 1, 0, 0, true, P::kDone, "", "", nullptr},
        TransitionRow{21, Kind::kSolvane, P::kProcessReset, kValue, ids::kDriveStateId, 3, 0, 1, 0, 0, true, P::kProcessReset, "", "", nullptr}),
    [](const ::testing::TestParamInfo<TransitionRow>& info) {
        // GoogleTest wants unique names and row numbers repeat, so the position in the table is
        // added: the first two rows become Row1_0 and Row1_1.
        std::string name = "Row" + std::to_string(info.param.row) + "_" + std::to_string(info.index);
        return name;
    });

// Which pages a document gets, and the chain Next and Back follow.
struct ChainCase {
    Kind kind;
    // Lists the way up to ProcessActivate. From there the wizard goes on by the reply to the start
    // and by drive values rather than by this chain.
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
            // Leaves out the way back from the last page. With six pages, i = 4 still checks that
            // Start leads to ProcessActivate, but not the reverse, since ProcessActivate has no
            // previous page.
            if (i + 2 < c.chain.size()) {
                EXPECT_EQ(Model().PreviousOf(c.chain[i + 1]), c.chain[i]);
            }
        }
        EXPECT_EQ(Model().PreviousOf(P::kProcessActivate), std::nullopt);
        // Holds for the kinds without a Paused page too: the chain answers for a page even where
        // HasPage says that the document does not get it.
        EXPECT_EQ(Model().NextOf(P::kPaused), P::kProcessActive);
        EXPECT_EQ(Model().PreviousOf(P::kProcessActive), std::nullopt);
    }
}

// Next walks the whole way on a drive that is ready and still.
TEST_F(SelfComFixture, NextWalksTheChainOnAReadyDrive)
{
    Make(Kind::kDravik);
    // State 3 and zero speed satisfy Release, Standstill and Start at once, so no page on the way
    // holds Next back or sends the wizard to an earlier one.
    State(3);
    Speed(0);
    run->Begin();
    std::vector<SelfComPage> seen{Current()};
    // Ends on ProcessActivate, which switches Next and Back off while it awaits the reply to the
    // start. No reply is given here, so the wizard stays on that page.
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
    // A Solvane asks for one value whatever its feature bits are; a Dravik asks for three on the
    // pages listed. Bit 0x40 of byte 2 adds 0x1400D1 on ProcessActive and Paused, and bit 0x40 of
    // byte 6 adds 0x1400DC on ProcessActive but not on Paused. State 5 adds two more ids on
    // Release and none on Start. The order of the requests is compared as well.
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
            // A poll may cause other effects too, and those are not compared here. The request for
            // extra values is described as "extra values", so this prefix does not catch it.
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
    // Each report of state 4 adds one, so the counter goes from 0 to 2 and the process is
    // confirmed. State 3 afterwards means that the process has ended; before the confirmation it
    // would have left the page as it is.
    for (const uint32_t state : {4u, 4u}) {
        Value(ids::kDriveStateId, state);
        EXPECT_EQ(Current(), P::kProcessActive);
    }
    EXPECT_TRUE(Model().IsProcessConfirmed());
    Value(ids::kDriveStateId, 3);
    EXPECT_EQ(Current(), P::kProcessReset);
}

TEST_F(SelfComFixture, DravikOtherStatesKeepTheProcessUnconfirmed)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kProcessActive);
    // A drive that still reports state 3 has not begun to run. However often it says so, the
    // counter stays at 0, so the wizard does not take the wait before the process for its end.
    for (int i = 0; i < 12; ++i)
        Value(ids::kDriveStateId, 3);
    EXPECT_EQ(Current(), P::kProcessActive);
    EXPECT_EQ(Model().GetProcessCounter(), 0u);
}

TEST_F(SelfComFixture, SolvaneCountsEveryFourthReport)
{
    Make(Kind::kSolvane);
    State(0);
    Show(P::kProcessActive);
    // A Solvane's reports count at a slower rate. Before the eighth report the process is still
    // unconfirmed, after it the counter is 2, and the page changes with the ninth. The report that
    // confirms does not move the page itself.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Model().IsProcessConfirmed()) << i;
        Value(ids::kDriveStateId, 3);
        EXPECT_EQ(Current(), P::kProcessActive);
    }
    EXPECT_EQ(Model().GetProcessCounter(), 2u);
    Value(ids::kDriveStateId, 3);
    EXPECT_EQ(Current(), P::kProcessReset);
}

TEST_F(SelfComFixture, RunningDriveWithLostLinkGivesErrorOnce)
{
    Make(Kind::kDravik);
    State(4);
    run->Begin();
    effects.clear();
    // Two reasons for an error now hold together: the drive is in state 4 on an early page and the
    // link is gone. The running drive wins, so the text is the one for an active process and not
    // the one for the connection.
    document.connected = false;
    Model().Poll();
    EXPECT_EQ(Current(), P::kError);
    EXPECT_EQ(Count("show Error"), 1u);
    EXPECT_EQ(Model().GetErrorText(), texts::WithBrand(texts::SelfComErrorAlreadyActive));
    // The Error page is already open, so a further poll under the same conditions must not show it
    // again.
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
        // Nine lost polls are one short of kLostPollLimit. The single good poll after them starts
        // the count again: eighteen losses in total leave the page open, and the tenth in a row
        // moves to Error. If losses simply added up, the page would have gone in the second round.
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
    // Entered directly and not through Show, which would clear the effects of the entry that are
    // checked below.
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
    Value(ids::kDriveStateId, 2);
    EXPECT_FALSE(Has("status Release"));
    // State 6 is neither ready, nor missing its release, nor a fault, so the page falls back to
    // its general text. State 3 then empties the status and switches Next on.
    Value(ids::kDriveStateId, 6);
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L" Self commissioning not possible for this state ");
    Value(ids::kDriveStateId, 3);
    EXPECT_TRUE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L"");
}

TEST_F(SelfComFixture, ReleaseAcknowledgesTheDriveErrorOnce)
{
    Make(Kind::kDravik);
    State(5);
    Put(ids::kErrorWord1Id, 0);
    // In state 5 with the first error word at 0, this second word is the combination that the page
    // acknowledges by itself.
    Put(ids::kErrorWord2Id, 0x4000);
    Show(P::kIntro);
    // Done by hand and not with Show, so that the acknowledgement sent on entry is still in the
    // list.
    Model().PageChanging(P::kIntro);
    Model().PageChanged(P::kRelease);
    EXPECT_EQ(Count("acknowledge"), 1u);
    EXPECT_EQ(Model().GetStatusText(P::kRelease), L" Please clear faults! ");
    // The fault is reported again before the drive has cleared it. These reports must not send a
    // second acknowledgement.
    Value(ids::kErrorWord2Id, 0x4000);
    Value(ids::kErrorWord1Id, 0);
    EXPECT_EQ(Count("acknowledge"), 1u);
    EXPECT_EQ(Model().GetAcknowledgeCount(), 1);
}

TEST_F(SelfComFixture, ReleaseAcknowledgesOnValueOnlyForThatFault)
{
    Make(Kind::kDravik);
    State(5);
    // A first word other than 0 rules the acknowledgement out, even though the second word
    // matches. The reports below then try a wrong second word with a first word of 0, and last the
    // pair that matches.
    Put(ids::kErrorWord1Id, 7);
    Put(ids::kErrorWord2Id, 0x4000);
    Show(P::kRelease);
    Model().PageChanging(P::kRelease);
    effects.clear();
    Model().PageChanged(P::kRelease);
    EXPECT_FALSE(Has("acknowledge"));
    Value(ids::kErrorWord2Id, 0x2000);
    Value(ids::kErrorWord1Id, 0);
    EXPECT_FALSE(Has("acknowledge"));
    Value(ids::kErrorWord2Id, 0x4000);
    Value(ids::kErrorWord1Id, 0);
    // Repeats the matching report: the pair is acknowledged once, however many reports follow.
    Value(ids::kErrorWord1Id, 0);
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
    // The check has no tolerance, so even 0.001 counts as turning: Next goes off and the status
    // asks for the inverter to be switched off.
    Speed(0.001);
    run->Deliver(ids::kMotorVoltageId);
    EXPECT_FALSE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_EQ(Model().GetStatusText(P::kStandstill), L" Please switch off the inverter! ");
}

struct ConfigCase {
    Kind kind;
    int32_t selector;
    // The two lists name just the items a case checks; an item in neither list is not looked at.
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
        // Both selectors get the value, so the table need not say which one a kind reads. The M
        // type follows kMotorTypeId.
        Put(ids::kDriveTypeId, c.selector);
        Put(ids::kMotorTypeId, c.selector);
        Show(P::kConfig);
        const auto& shown = Model().GetConfigShown();
        for (const NativeID id : c.shown)
            EXPECT_TRUE(shown.at(id)) << std::hex << id;
        // Hidden means an entry that is false. An id that was not set at all makes at() throw,
        // which fails the test, so a missing item does not pass for a hidden one.
        for (const NativeID id : c.hidden)
            EXPECT_FALSE(shown.at(id)) << std::hex << id;
    }
}

TEST_F(SelfComFixture, ConfigMSelectorKeepsItemsForOtherValues)
{
    Make(Kind::kDravikM);
    // The selector item has an entry, still hidden, before the Config page has been shown.
    EXPECT_FALSE(Model().GetConfigShown().at(0x20170));
    Put(ids::kMotorTypeId, 2);
    Show(P::kConfig);
    // Value 5 has no rule of its own, so the items stay as selector 2 left them and 0x20144
    // remains hidden. The visibility is sent out all the same.
    Value(ids::kMotorTypeId, 5);
    EXPECT_TRUE(Has("config"));
    EXPECT_FALSE(Model().GetConfigShown().at(0x20144));
    Value(ids::kMotorTypeId, 1);
    EXPECT_TRUE(Model().GetConfigShown().at(0x20144));
}

struct PausedCase {
    int32_t code;
    uint8_t byte6;
    PausedGroups groups;
};

TEST_F(SelfComFixture, PausedGroupsFollowThePauseCode)
{
    // The flags stand for pause, standstill, reluctance, warning and acceleration test, in that
    // order. Code 3 shows the standstill group if bit 0x08 of byte 6 is set and the reluctance
    // group if not. Code 6 shows the acceleration test alone, and code 2 gives the same groups as
    // a new model has.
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
        // Codes 2, 3 and 6 keep the Paused page open, whereas the transition table leaves it with
        // codes 0 and 4.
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
    // The user leaves the Paused page here, and this leaving is what sends the continue. When the
    // model leaves the page itself, as in rows 17 and 18, no continue may go out.
    ASSERT_TRUE(run->Next());
    EXPECT_EQ(Current(), P::kProcessActive);
    EXPECT_EQ(Count("continue"), 1u);
    const auto continued = std::find_if(effects.begin(), effects.end(),
                                        [](const SelfComEffect& e) { return e.kind == SelfComEffectKind::kContinue; });
    EXPECT_EQ(continued->page, P::kPaused);
}

TEST_F(SelfComFixture, GaugeOnlyWithItsFeatureBit)
{
    // The case with the bit comes last on purpose: the model it leaves behind has the gauge, and
    // the values after the loop are delivered to it.
    for (const uint8_t byte7 : {uint8_t{0}, uint8_t{0x02}}) {
        Make(Kind::kDravik);
        document.featureBlock[7] = byte7;
        State(4);
        Show(P::kProcessActive);
        EXPECT_EQ(run->IsSubscribed(P::kProcessActive, ids::kProgress), byte7 != 0);
        EXPECT_EQ(Model().IsGaugeShown(), byte7 != 0);
    }
    // The gauge takes 0 to 100, so values outside are moved to the nearer end: 150 gives 100 and
    // -3 gives 0.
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
    // A reply of 0 is a confirmed stop. Another result, no reply in time and a stop that could not
    // be queued each end in the failure box. A Solvane gets no awaited stop at all, and its user
    // is still told that the drive was not stopped.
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
        // Also true for the stop that is not queued, because the sink records the effect before it
        // refuses it.
        EXPECT_EQ(Has("stop awaited"), c.kind != Kind::kSolvane);
        if (c.reply)
            Model().StopReply(*c.reply);
        else if (Model().IsAwaitingStop())
            Model().StopTimedOut();
        EXPECT_FALSE(Model().IsAwaitingStop());
        EXPECT_EQ(Has("stop failed"), c.failed);
        // Cancel leaves the Paused page too, but unlike Next it must not tell the drive to go on.
        EXPECT_FALSE(Has("continue"));
        // The wizard ends as cancelled whether or not the stop succeeded; a failure adds the box
        // and does not keep the wizard open.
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
    // Before the process starts nothing has to be confirmed: the stop is sent, no reply is awaited
    // and so no failure can be shown.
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
    // The reply belongs to ProcessActivate and the value to Standstill, both of which have been
    // left. Each event is dropped without any effect, not merely without a page change.
    Model().StartReply(0);
    Model().Value(P::kStandstill, ids::kDriveStateId);
    EXPECT_EQ(Current(), P::kProcessActive);
    EXPECT_TRUE(effects.empty());
}

TEST_F(SelfComFixture, NoSwitchingKeepsThePage)
{
    Make(Kind::kDravik);
    State(3);
    Show(P::kProcessReset);
    Model().SetPageSwitching(false);
    Value(ids::kDriveStateId, 2);
    EXPECT_EQ(Current(), P::kProcessReset);
    Model().SetPageSwitching(true);
    // The report that came while switching was off is not kept for later. The page moves when the
    // value is reported again after switching is back on.
    Value(ids::kDriveStateId, 2);
    EXPECT_EQ(Current(), P::kDone);
}

// The results: what the drive reports after the process.
constexpr NativeID kRating = 0x1B0001;
constexpr NativeID kSaliency = 0x1B0002;
constexpr NativeID kHarmonics = 0x1B0003;

struct SelfComResultsFixture : SelfComFixture {
    zktest::RecordingAppServices services;
    // Declared after the services it installs, so it is destroyed before them.
    zk::AppServicesInstallation installation{services};

    // Level 4 is enough for the rating's figures, which level 3 does not show, and too low for a
    // parameter whose pwl_rd is 9.
    SelfComResultsFixture() { services.SetAccessLevel(4); }
    // Slot i of the identified list; the companion entry only when asked.
    void Slot(uint32_t slot, int32_t number, bool companion = true)
    {
        // Slot 1 has its number at 0x210001 and its companion at 0x210011. Slots have to stay
        // below 16, or a number's id would fall among the companions.
        Put(0x210000 + slot, number);
        if (companion)
            Put(0x210010 + slot, 0);
    }
    // A parameter of the document, sorted by its group and group index.
    void Parameter(uint32_t number, int32_t group, int32_t groupIndex)
    {
        // The id is 0x20000 plus the number, so 366 becomes 0x2016E and 330 becomes 0x2014A, the
        // form in which the lists below expect them.
        document.Put(0x20000 + number, zkx::kValueKey, 1.0);
        document.Put(0x20000 + number, L"group", group);
        document.Put(0x20000 + number, L"group_index", groupIndex);
    }
    void Rating(int32_t rating, double saliency = 0.9512, double harmonics = 0.031)
    {
        Put(kRating, rating);
        document.Put(kSaliency, zkx::kValueKey, saliency);
        document.Put(kHarmonics, zkx::kValueKey, harmonics);
    }
    // Done as the wizard shows it, effects kept.
    void ShowDone()
    {
        // Clears the effects between leaving and entering, so unlike after Show the whole entry to
        // Done stays visible. If the read fails, the model is already on the Error page when this
        // returns.
        if (const auto current = Model().GetCurrentPage())
            Model().PageChanging(*current);
        effects.clear();
        Model().PageChanged(P::kDone);
    }
    const commissioning::SelfComResultsView& Done() { return Model().GetResults(P::kDone); }
    const commissioning::SelfComResultsView& Error() { return Model().GetResults(P::kError); }
};

struct RatingCase {
    const char* name;
    int32_t rating;
    int level;
    bool box;
    bool figures;
    const zkx::ResText* text;
    bool pmsm;
    bool rsm;
};

TEST_F(SelfComResultsFixture, RatingSelectsTextFiguresAndNotices)
{
    // The ratings 1, 3 and 5 show their text, and the access level decides about the figures
    // beside it. The values -1 and -2 show a notice for the motor type instead of a rating.
    // Numbers without a meaning here, 0, 7 and -3, show neither, and the rating keeps its dash.
    const RatingCase cases[] = {
        {"rate3 level 4", 3, 4, true, true, &texts::SelfComRate3, false, false},
        {"rate3 level 3", 3, 3, true, false, &texts::SelfComRate3, false, false},
        {"rate1", 1, 5, true, true, &texts::SelfComRate1, false, false},
        {"rate5", 5, 4, true, true, &texts::SelfComRate5, false, false},
        {"PMSM", -1, 4, false, false, nullptr, true, false},
        {"RSM", -2, 4, false, false, nullptr, false, true},
        {"no rating", 0, 4, false, false, nullptr, false, false},
        {"undefined rating", 7, 4, false, false, nullptr, false, false},
        {"undefined negative", -3, 4, false, false, nullptr, false, false},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(Kind::kDravik);
        services.SetAccessLevel(c.level);
        Rating(c.rating);
        ShowDone();
        EXPECT_EQ(Current(), P::kDone);
        EXPECT_EQ(Done().ratingShown, c.box);
        EXPECT_EQ(Done().figuresShown, c.figures);
        EXPECT_EQ(Done().rating, c.text ? c.text->GetText() : L"-");
        EXPECT_EQ(Done().pmsmShown, c.pmsm);
        EXPECT_EQ(Done().rsmShown, c.rsm);
        EXPECT_FALSE(Done().readShown);
        EXPECT_TRUE(Done().doneShown);
        EXPECT_TRUE(Model().IsEnabled(SelfComButton::kNext));
        EXPECT_TRUE(Has("done finishes"));
    }
}

TEST_F(SelfComResultsFixture, FiguresAreTheValuesTimesHundred)
{
    Make(Kind::kDravik);
    // The fractions are shown as percentages with two decimals: 0.9512 becomes 95.12% and 0.031
    // becomes 3.10%. The spaces and bars belong to the text and are compared too.
    Rating(3, 0.9512, 0.031);
    ShowDone();
    EXPECT_EQ(Done().score, L" 3     |    ");
    EXPECT_EQ(Done().saliency, L" 95.12%    |    ");
    EXPECT_EQ(Done().harmonics, L" 3.10%");
}

TEST_F(SelfComResultsFixture, FiguresFollowTheDisplayLocale)
{
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(commissioning::SelfComSaliencyText(0.9512), L" 95,12%    |    ");
    EXPECT_EQ(commissioning::SelfComHarmonicsText(0.031), L" 3,10%");
    // The score is a whole number without a decimal mark, so it reads the same in either locale.
    EXPECT_EQ(commissioning::SelfComScoreText(3), L" 3     |    ");
}

TEST_F(SelfComResultsFixture, DoneReadsWithThePollStoppedAndNoSwitching)
{
    Make(Kind::kDravik);
    Rating(3);
    // Starts as true, so the check also fails if the read does not happen. The flag has to be
    // caught during the read, because switching is on again once ShowDone returns.
    bool switchingDuringRead = true;
    onRead = [&] { switchingDuringRead = Model().IsPageSwitching(); };
    ShowDone();
    EXPECT_FALSE(switchingDuringRead);
    EXPECT_TRUE(Model().IsPageSwitching());
    const auto lines = Lines();
    const auto read = std::find(lines.begin(), lines.end(), "read Done");
    ASSERT_NE(read, lines.end());
    // The neighbouring lines are checked, so nothing else comes between stopping the poll, reading
    // and starting the poll again.
    EXPECT_EQ(*(read - 1), "poll off");
    EXPECT_EQ(*(read + 1), "poll on");
    EXPECT_TRUE(Has("back off"));
    EXPECT_TRUE(Has("cancel hidden"));
}

TEST_F(SelfComResultsFixture, IdentifiedListSkipsEmptyUnpairedAndForeignNumbers)
{
    Make(Kind::kDravik);
    Parameter(5, 3, 1);
    Parameter(330, 1, 2);
    Parameter(7, 1, 1);
    Parameter(12, 3, 1);
    Parameter(40, 2, 0);
    // 0x20028 is parameter 40. Its slot below is complete, so the read level alone keeps it out of
    // the list.
    document.Put(0x20028, L"pwl_rd", 9);
    Slot(1, 5);
    Slot(2, 0);
    Slot(3, 330);
    Slot(4, 7, false);  // no companion entry
    Slot(5, 2000);      // beyond the parameter range
    Slot(6, -4);
    Slot(7, 9);         // no parameter of the document
    // Parameter 9 has a compare value but no value of its own, and that does not make it a
    // parameter to list.
    document.Put(0x20009, L"compare_value", 2.0);
    Slot(8, 12);        // same key as 5: after it
    Slot(9, 40);        // not readable at this level
    ShowDone();
    // Sorted by group and then by group index: 330 with 1 and 2 comes first, then 5 and 12, which
    // share 3 and 1 and keep the order of their slots. Parameter 7 would have led the list, but
    // its slot has no companion entry.
    EXPECT_EQ(Done().ids, (std::vector<NativeID>{0x2014A, 0x20005, 0x2000C}));
    EXPECT_TRUE(Done().resultsShown);
    EXPECT_FALSE(Done().identifiedColumn);
}

TEST_F(SelfComResultsFixture, NoIdentifiedNumbersHideTheResults)
{
    Make(Kind::kDravik);
    Rating(0);
    ShowDone();
    EXPECT_TRUE(Done().ids.empty());
    EXPECT_FALSE(Done().resultsShown);
}

TEST_F(SelfComResultsFixture, Number366OffersASecondPassThroughConfig)
{
    Make(Kind::kDravik);
    Parameter(366, 4, 1);
    Slot(1, 366);
    State(3);
    Show(P::kProcessActive);
    // One count is added beforehand so that the 0 expected below shows a real reset; the second
    // pass has to confirm its process anew.
    Model().AddToProcessCounter(true);
    ShowDone();
    EXPECT_EQ(Done().ids, std::vector<NativeID>{0x2016E});
    // The page does not report completion yet, since the identified 366 sends the wizard through
    // Config once more. Cancel stays available for the same reason.
    EXPECT_FALSE(Done().doneShown);
    EXPECT_TRUE(Has("done to config"));
    EXPECT_TRUE(Has("cancel shown"));
    EXPECT_TRUE(Has("gauge 0"));
    EXPECT_EQ(Model().GetProcessCounter(), 0u);
    EXPECT_EQ(Model().NextOf(P::kDone), P::kConfig);
    ASSERT_TRUE(run->Next());
    EXPECT_EQ(Current(), P::kConfig);
    // The second pass begins at Config, and Back must not lead from there to the Intro page.
    EXPECT_FALSE(Model().IsEnabled(SelfComButton::kBack));
    EXPECT_EQ(run->GetEnd(), SelfComWizardRun::End::kRunning);
}

TEST_F(SelfComResultsFixture, SecondVisitWithoutTheNumberFinishes)
{
    Make(Kind::kDravik);
    Parameter(366, 4, 1);
    Slot(1, 366);
    ShowDone();
    ASSERT_EQ(Model().NextOf(P::kDone), P::kConfig);
    // The slot now holds a number other than 366. Done works out its chain at each visit, so the
    // earlier offer of a second pass does not remain.
    Slot(1, 5);
    ShowDone();
    EXPECT_FALSE(Model().NextOf(P::kDone));
    EXPECT_TRUE(Done().doneShown);
    // Done has no next page now, so Next ends the wizard as finished instead of moving on.
    ASSERT_TRUE(run->Next());
    EXPECT_EQ(run->GetEnd(), SelfComWizardRun::End::kFinish);
}

TEST_F(SelfComResultsFixture, FailedReadAsksForExtraValuesAndMovesToError)
{
    Make(Kind::kDravik);
    // The model asks for the read and is told that it did not complete. It then requests the extra
    // values and moves to Error by itself, and the Done view keeps its reading notice.
    readCompletes = false;
    ShowDone();
    EXPECT_TRUE(Has("extra values"));
    EXPECT_EQ(Current(), P::kError);
    EXPECT_TRUE(Done().readShown);
}

TEST_F(SelfComResultsFixture, SolvaneDoneOnlyAsksForExtraValues)
{
    Make(Kind::kSolvane);
    ShowDone();
    EXPECT_TRUE(Has("extra values"));
    // A Solvane has no results to read here: Next is on without a read, and the wizard can finish
    // from this page.
    EXPECT_FALSE(Has("read Done"));
    EXPECT_TRUE(Model().IsEnabled(SelfComButton::kNext));
    EXPECT_TRUE(Done().readShown);
    EXPECT_FALSE(Model().NextOf(P::kDone));
}

// The Error page: the drive's report once the process is confirmed.
struct ErrorReportCase {
    const char* name;
    int counted;
    int32_t code;
    int32_t word;
    SelfComPage page;
    bool read;
};

TEST_F(SelfComResultsFixture, ErrorPageFollowsTheDriveReport)
{
    // Two counts are needed before a report is acted on. Code 0 with word 0x4000 moves on to Done.
    // Code 0x1000000 reads the results on the Error page if the word is 0 or 0x4000, but not if it
    // is 0x10. With a single count the same finished report changes nothing.
    const ErrorReportCase cases[] = {
        {"finished", 2, 0, 0x4000, P::kDone, false},
        {"results", 2, 0x1000000, 0, P::kError, true},
        {"results finished", 2, 0x1000000, 0x4000, P::kError, true},
        {"other word", 2, 0x1000000, 0x10, P::kError, false},
        {"unconfirmed", 1, 0, 0x4000, P::kError, false},
    };
    for (const ErrorReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(Kind::kDravik);
        document.featureBlock[2] = 0x40;
        Parameter(5, 3, 1);
        Slot(1, 5);
        // Counted before the page is shown: entering Error must leave the counter alone, as the
        // page decides by it whether a report is acted on.
        for (int i = 0; i < c.counted; ++i)
            Model().AddToProcessCounter(true);
        bool subscribedDuringRead = true;
        onRead = [&] { subscribedDuringRead = run->IsSubscribed(P::kError, ids::kErrorWord1Id); };
        Show(P::kError);
        EXPECT_TRUE(run->IsSubscribed(P::kError, ids::kErrorWord2Id));
        // The second word goes first, so both values stand in the document when the event of the
        // first word arrives.
        Value(ids::kErrorWord2Id, c.word);
        Value(ids::kErrorWord1Id, c.code);
        EXPECT_EQ(Current(), c.page);
        // The finished case reads as well, but on the Done page it moves to, and that read has a
        // line of its own.
        EXPECT_EQ(Has("read Error"), c.read);
        if (c.read) {
            // The page unsubscribes before the modal read starts, not after it, so the read cannot
            // be given new reports of the same subscription.
            EXPECT_FALSE(subscribedDuringRead);
            // The grid on the Error page has the column of identified values, which the Done page
            // leaves out.
            EXPECT_TRUE(Error().identifiedColumn);
            EXPECT_TRUE(Error().resultsShown);
            EXPECT_EQ(Error().ids, std::vector<NativeID>{0x20005});
        }
    }
}

TEST_F(SelfComResultsFixture, ErrorPageFailedReadKeepsReading)
{
    Make(Kind::kDravik);
    document.featureBlock[2] = 0x40;
    Model().AddToProcessCounter(true);
    Model().AddToProcessCounter(true);
    readCompletes = false;
    Show(P::kError);
    Value(ids::kErrorWord2Id, 0);
    Value(ids::kErrorWord1Id, 0x1000000);
    EXPECT_TRUE(Error().readShown);
    EXPECT_FALSE(Error().resultsShown);
    // The failed read is not tried again when the report is repeated: the page has stopped
    // listening, and its reading notice stays.
    Value(ids::kErrorWord1Id, 0x1000000);
    EXPECT_EQ(Count("read Error"), 1u);
}

// Both answers were in the document before the page took the first: the
// second one's event was posted before the page unsubscribed and comes
// during the modal read (whose loop dispatches it), a third after it. A
// second read would find the document's thread lent to the first.
TEST_F(SelfComResultsFixture, ErrorPageReportsPostedBeforeItsReadStartNoOther)
{
    Make(Kind::kDravik);
    document.featureBlock[2] = 0x40;
    Parameter(5, 3, 1);
    Slot(1, 5);
    Model().AddToProcessCounter(true);
    Model().AddToProcessCounter(true);
    int reads = 0;
    onRead = [&] {
        // Calls back into the model while its read is still under way. The check for the first
        // read keeps a model that did start another one from calling itself without end.
        if (++reads == 1)
            Model().Value(P::kError, ids::kErrorWord1Id);
    };
    Show(P::kError);
    // Stored without events, so both answers are present before the first event is delivered and
    // that event finds a complete report.
    Put(ids::kErrorWord2Id, 0);
    Put(ids::kErrorWord1Id, 0x1000000);
    Model().Value(P::kError, ids::kErrorWord2Id);
    Model().Value(P::kError, ids::kErrorWord1Id);
    EXPECT_EQ(Count("read Error"), 1u);
    EXPECT_EQ(Count("results Error"), 2u);
    EXPECT_TRUE(Error().resultsShown);
    EXPECT_EQ(Error().ids, std::vector<NativeID>{0x20005});
    // Shown again, the page listens again: a new confirmation reads again.
    Show(P::kDone);
    Show(P::kError);
    Model().Value(P::kError, ids::kErrorWord1Id);
    // Show has cleared the effects, so this is a second read and not the earlier one counted
    // again. The values still in the document are enough for it.
    EXPECT_EQ(Count("read Error"), 1u);
}

TEST_F(SelfComResultsFixture, ErrorPageSubscribesOnlyWithItsFeatureBit)
{
    // The Dravik lacks the bit, while the Solvane has it set and still does not subscribe: the
    // page needs the family as well as the bit.
    for (const auto& [kind, byte2] : {std::pair{Kind::kDravik, 0}, std::pair{Kind::kSolvane, 0x40}}) {
        Make(kind);
        document.featureBlock[2] = static_cast<uint8_t>(byte2);
        Show(P::kError);
        EXPECT_FALSE(run->IsSubscribed(P::kError, ids::kErrorWord1Id));
    }
}

TEST_F(SelfComResultsFixture, EveryShowingOfErrorAddsTheText)
{
    Make(Kind::kDravik);
    Model().SetErrorText(L"lost");
    for (int showing = 0; showing < 2; ++showing) {
        // Goes through Done so that Error is entered anew each time; the text set once before the
        // loop has to appear at both showings.
        ShowDone();
        effects.clear();
        Model().PageChanged(P::kError);
        const auto block = std::find_if(effects.begin(), effects.end(), [](const SelfComEffect& e) {
            return e.kind == SelfComEffectKind::kErrorBlock;
        });
        ASSERT_NE(block, effects.end());
        // The block begins with a line break because it is added below what the page already
        // shows.
        EXPECT_EQ(block->text, L"\nlost");
        EXPECT_TRUE(Has("next off"));
        EXPECT_TRUE(Has("cancel shown"));
    }
}

TEST_F(SelfComResultsFixture, EndClearsTheCompareValuesWhenTheDriveKeepsThem)
{
    for (const uint8_t byte2 : {uint8_t{0}, uint8_t{0x40}}) {
        Make(Kind::kDravik);
        document.featureBlock[2] = byte2;
        // Put in after Make, since building a model may clear the compare values as well and would
        // then hide what its end does.
        document.Put(0x20005, L"compare_value", 3);
        // Ends the model, whose destructor does the clearing. With bit 0x40 the compare values are
        // gone afterwards, and without it they stay in the document.
        run.reset();
        EXPECT_EQ(document.Comparison().HasCompareValues(), byte2 == 0) << int{byte2};
    }
}

} // namespace
