/*
 * Checks the switch and timer decisions as plain calls, with no window or document. The timer
 * states are compared field by field with a table of expected buttons, and the countdown is run by
 * feeding each result back in as the next input, as well as with single edge values. The error box
 * test depends on the order of its calls, because the box remembers whether it is open.
 */
#include "panels/model/value_items/switch_item_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using panels::TimerButton;
using panels::TimerState;

TEST(SwitchItemRules, LedButtonTurnsOffOnlyFromOff)
{
    EXPECT_TRUE(panels::LedToggleWrites(0));
    EXPECT_FALSE(panels::LedToggleWrites(1));
    EXPECT_FALSE(panels::LedToggleWrites(2)) << "blinking counts as on";
}

TEST(SwitchItemRules, TheButtonOfTheCurrentStateIsPressedAndDisabled)
{
    const panels::StartStopButtons on = panels::StartStopButtonsFor(true);
    EXPECT_TRUE(on.startPressed && !on.startEnabled && !on.stopPressed && on.stopEnabled);
    const panels::StartStopButtons off = panels::StartStopButtonsFor(false);
    EXPECT_TRUE(!off.startPressed && off.startEnabled && off.stopPressed && !off.stopEnabled);
}

TEST(TimerItemRules, EachStateHasItsButtonsListenerAndField)
{
    // One expected outcome per state; the listener is kept beside the buttons because it comes
    // from a separate function.
    struct Row {
        TimerState state;
        panels::TimerButtons buttons;
        bool listener;
    };
    // start pressed/enabled, start timer pressed/enabled, stop pressed/enabled, seconds enabled
    const Row rows[] = {
        {TimerState::kStopped, {false, true, false, true, true, false, true}, false},
        {TimerState::kStarted, {true, false, false, true, false, true, true}, true},
        {TimerState::kCounting, {false, true, true, false, false, true, false}, true},
    };
    for (const Row& row : rows) {
        const panels::TimerButtons b = panels::TimerButtonsFor(row.state);
        // Printed with each failure as a number, since a scoped enum has no stream output of its
        // own.
        const int state = static_cast<int>(row.state);
        EXPECT_EQ(b.startPressed, row.buttons.startPressed) << state;
        EXPECT_EQ(b.startEnabled, row.buttons.startEnabled) << state;
        EXPECT_EQ(b.startTimerPressed, row.buttons.startTimerPressed) << state;
        EXPECT_EQ(b.startTimerEnabled, row.buttons.startTimerEnabled) << state;
        EXPECT_EQ(b.stopPressed, row.buttons.stopPressed) << state;
        EXPECT_EQ(b.stopEnabled, row.buttons.stopEnabled) << state;
        EXPECT_EQ(b.secondsEnabled, row.buttons.secondsEnabled) << state;
        // A pressed button is never the one to press again.
        EXPECT_FALSE(b.startPressed && b.startEnabled) << state;
        // The start timer pair has no such check of its own; the table comparison above covers it.
        EXPECT_FALSE(b.stopPressed && b.stopEnabled) << state;
        EXPECT_EQ(panels::TimerListenerOn(row.state), row.listener) << state;
    }
    EXPECT_EQ(panels::TimerStateAfter(TimerButton::kStart), TimerState::kStarted);
    EXPECT_EQ(panels::TimerStateAfter(TimerButton::kStartTimer), TimerState::kCounting);
    EXPECT_EQ(panels::TimerStateAfter(TimerButton::kStop), TimerState::kStopped);
    EXPECT_TRUE(panels::TimerReloadsDuration(TimerButton::kStart));
    EXPECT_TRUE(panels::TimerReloadsDuration(TimerButton::kStop));
    EXPECT_FALSE(panels::TimerReloadsDuration(TimerButton::kStartTimer)) << "counting keeps the seconds shown";
}

TEST(TimerItemRules, CountdownShowsEachSecondAndEndsAtZero)
{
    // Duration 3: two ticks show 2 and 1, the third ends it.
    std::vector<uint32_t> shown;
    double seconds = 3.0;
    // Ten rounds are more than a duration of 3 needs. The bound makes a countdown that never ends
    // fail the comparison below instead of hanging the test.
    for (int tick = 0; tick < 10; ++tick) {
        const panels::CountdownTick step = panels::TickCountdown(seconds);
        // Leaves before the push, so the final 0 is not among the shown seconds: 3 gives 2, 2
        // gives 1, and 1 gives 0 with the end.
        if (step.ends)
            break;
        shown.push_back(step.seconds);
        seconds = step.seconds;
    }
    EXPECT_EQ(shown, (std::vector<uint32_t>{2, 1}));

    struct Case {
        double seconds;
        uint32_t next;
        bool ends;
    };
    // Anything that truncates to 0 or 1 ends at once, and 0 stays 0 instead of wrapping around.
    // 2.9 gives 1 because it is cut to 2 first; 1e12 is clamped to 4294967295 and then loses one.
    const Case cases[] = {
        {1.0, 0, true},
        {0.5, 0, true},
        {0.0, 0, true},
        {-3.0, 0, true},
        {std::numeric_limits<double>::quiet_NaN(), 0, true},
        {2.9, 1, false},
        {1e12, 4294967294u, false},
    };
    for (const Case& c : cases) {
        const panels::CountdownTick step = panels::TickCountdown(c.seconds);
        EXPECT_EQ(step.seconds, c.next) << c.seconds;
        EXPECT_EQ(step.ends, c.ends) << c.seconds;
    }
}

TEST(SwitchItemRules, OneErrorBoxOpensOnceUntilClosed)
{
    panels::OneErrorBox box;
    EXPECT_TRUE(box.TryOpen());
    EXPECT_FALSE(box.TryOpen()) << "a second error while the box is open";
    box.Close();
    EXPECT_TRUE(box.TryOpen());
}

} // namespace
