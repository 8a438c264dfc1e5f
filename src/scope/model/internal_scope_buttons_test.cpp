/*
 * Drives one InternalScopeButtons object through state reads, transfer starts and ends, and a
 * reset, and compares the controls it reports after those calls. The buttons carry state from call
 * to call, so a result depends on the calls before it as well as on the latest read. A second test
 * checks how a running transfer overrides reads, and a third checks the table of state names.
 */
#include "scope/model/internal_scope_buttons.h"

#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scope::InternalScopeButtons;
using scope::InternalStartCommand;
using scope::InternalStateRead;
namespace texts = scope::texts;

constexpr int32_t kIdle = zkx::ScopeData::eScopeWaitForMotor;
constexpr int32_t kPaused = zkx::ScopeData::eScopePaused;

TEST(InternalScopeButtons, SituationsOfTheControlBox)
{
    // Each row is a step of one session, checked after the step.
    enum class Step { kRead, kTransferStart, kTransferEnd, kReset };
    // Row order matters because the rows share one object. The transfer and reset rows leave read
    // empty, since their calls take no state read and the outcome rests on what earlier rows fed
    // in.
    const struct {
        const char* what;
        Step step;
        InternalStateRead read;
        const zkx::ResText* label;
        InternalStartCommand command;
        bool start;
        bool configure;
        bool settings;
        const zkx::ResText* getData;
    } rows[] = {
        {"first read, drive off", Step::kRead, {0, kIdle, true, 0}, &texts::InternalStart,
         InternalStartCommand::kStart, true, true, true, &texts::InternalGetData},
        {"drive records", Step::kRead, {2, kIdle, true, 0}, &texts::InternalStop, InternalStartCommand::kStop, true,
         false, true, &texts::InternalGetData},
        {"drive has data", Step::kRead, {5, kIdle, true, 0}, &texts::InternalStop, InternalStartCommand::kStop, true,
         false, true, &texts::InternalGetData},
        {"transfer running", Step::kTransferStart, {}, &texts::InternalStop, InternalStartCommand::kStop, false, false,
         false, &texts::InternalGetDataStop},
        {"transfer finished", Step::kTransferEnd, {}, &texts::InternalStop, InternalStartCommand::kStop, true, true,
         true, &texts::InternalGetData},
        {"data set became 4", Step::kRead, {5, kPaused, true, 0}, &texts::InternalReset,
         InternalStartCommand::kReset, true, false, false, &texts::InternalGetData},
        {"reset pressed", Step::kReset, {}, &texts::InternalStart, InternalStartCommand::kStart, true, false, false,
         &texts::InternalGetData},
        {"data set back to 1", Step::kRead, {0, kIdle, true, 0}, &texts::InternalStart, InternalStartCommand::kStart,
         true, true, true, &texts::InternalGetData},
        {"all channels off", Step::kRead, {0, kIdle, false, 0}, &texts::InternalStart, InternalStartCommand::kStart,
         false, true, true, &texts::InternalGetData},
    };
    InternalScopeButtons buttons;
    // Before the first read the start label is already set, but the signal choices stay disabled
    // until a read reports the drive's state.
    EXPECT_EQ(buttons.Controls().startLabel, &texts::InternalStart);
    EXPECT_FALSE(buttons.Controls().signalChoicesEnabled);
    for (const auto& row : rows) {
        switch (row.step) {
        case Step::kRead: buttons.OnStateRead(row.read); break;
        case Step::kTransferStart: buttons.OnTransferStarted(); break;
        case Step::kTransferEnd: buttons.OnTransferEnded(0, true); break;
        case Step::kReset: buttons.OnReset(); break;
        }
        const scope::InternalScopeControls& c = buttons.Controls();
        // Labels are compared by the address of their text resource, so the check does not depend
        // on the language shown.
        EXPECT_EQ(c.startLabel, row.label) << row.what;
        EXPECT_EQ(c.command, row.command) << row.what;
        EXPECT_EQ(c.startEnabled, row.start) << row.what;
        EXPECT_EQ(c.configureEnabled, row.configure) << row.what;
        EXPECT_EQ(c.signalChoicesEnabled, row.settings) << row.what;
        EXPECT_EQ(c.configurationEnabled, row.settings) << row.what;
        EXPECT_EQ(c.getDataLabel, row.getData) << row.what;
        // The transfer-start row is the one row that leaves a transfer running, so the gauge is
        // expected there and hidden again one row later.
        EXPECT_EQ(c.gaugeShown, row.step == Step::kTransferStart) << row.what;
    }
}

TEST(InternalScopeButtons, ReadsDuringATransferKeepStartAndConfigureDisabled)
{
    InternalScopeButtons buttons;
    buttons.OnStateRead({0, kIdle, true, 3});
    EXPECT_TRUE(buttons.Controls().thresholdEnabled);
    buttons.OnTransferStarted();
    // This repeats the read from before the transfer. Idle values like these enable Start and
    // Configure otherwise, so the two checks below prove that the running transfer wins.
    buttons.OnStateRead({0, kIdle, true, 3});
    EXPECT_FALSE(buttons.Controls().startEnabled);
    EXPECT_FALSE(buttons.Controls().configureEnabled);
    // An error ends the transfer as an abort does: everything comes back.
    buttons.OnTransferEnded(1, false);
    EXPECT_TRUE(buttons.Controls().startEnabled);
    EXPECT_TRUE(buttons.Controls().configurationEnabled);
    // The threshold is expected to stay off here, although the last read carried the 3 that
    // enabled it above.
    EXPECT_FALSE(buttons.Controls().thresholdEnabled);
    EXPECT_FALSE(buttons.IsTransferRunning());
}

TEST(InternalScopeButtons, StateNames)
{
    EXPECT_EQ(std::wstring(scope::InternalScopeStateName(0)), L"eScopeOff");
    EXPECT_EQ(std::wstring(scope::InternalScopeStateName(5)), L"eScopeDataAvailable");
    // The null result is compared directly, because building a std::wstring from a null pointer is
    // undefined.
    EXPECT_EQ(scope::InternalScopeStateName(6), nullptr);
}

} // namespace
