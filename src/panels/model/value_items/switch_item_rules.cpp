/*
 * Each timer and switch decision here is a pure function of its arguments. A pressed timer button
 * goes through TimerStateAfter to a state, from which TimerButtonsFor and TimerListenerOn derive
 * the rest. OneErrorBox alone keeps state, one flag that TryOpen sets and Close clears.
 */
#include "panels/model/value_items/switch_item_rules.h"

#include <cmath>

namespace panels {

bool LedToggleWrites(int32_t ledState)
{
    return ledState == 0;
}

StartStopButtons StartStopButtonsFor(bool on)
{
    return {on, !on, !on, on};
}

TimerButtons TimerButtonsFor(TimerState state)
{
    switch (state) {
    case TimerState::kStarted:
        return {true, false, false, true, false, true, true};
    case TimerState::kCounting:
        return {false, true, true, false, false, true, false};
    case TimerState::kStopped:
        break;
    }
    return {false, true, false, true, true, false, true};
}

TimerState TimerStateAfter(TimerButton button)
{
    switch (button) {
    case TimerButton::kStart:
        return TimerState::kStarted;
    case TimerButton::kStartTimer:
        return TimerState::kCounting;
    case TimerButton::kStop:
        break;
    }
    return TimerState::kStopped;
}

bool TimerListenerOn(TimerState state)
{
    return state != TimerState::kStopped;
}

bool TimerReloadsDuration(TimerButton button)
{
    return button != TimerButton::kStartTimer;
}

CountdownTick TickCountdown(double shownSeconds)
{
    uint32_t seconds = 0;
    // False for NaN, negatives and fractions below 1, which leaves 0. Large values are clamped
    // before the cast, as converting a double outside the range of uint32_t is undefined. 2.9
    // becomes 2, then 1.
    if (shownSeconds >= 1.0)
        seconds = shownSeconds >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(shownSeconds);
    if (seconds > 0)
        --seconds;
    return {seconds, seconds == 0};
}

bool OneErrorBox::TryOpen()
{
    if (open_)
        return false;
    open_ = true;
    return true;
}

} // namespace panels
