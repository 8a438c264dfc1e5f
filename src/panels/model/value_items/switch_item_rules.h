#pragma once

// What the switch items and the timer item decide without a window: the
// value an LED's button writes, which start/stop button is pressed, the
// timer's states with their buttons and its countdown, and the one write
// error box an item type shows at a time.

#include <cstdint>

namespace panels {

// The LED's on/off button turns an LED that is off on, and one that is on
// or blinking off.
bool LedToggleWrites(int32_t ledState);

// The start and stop buttons of PC on/off: the one of the current state is
// pressed and disabled, the other released and enabled.
struct StartStopButtons {
    bool startPressed = false;
    bool startEnabled = false;
    bool stopPressed = false;
    bool stopEnabled = false;
};
StartStopButtons StartStopButtonsFor(bool on);

// The timer item: "start" switches its listener on for good, "start timer"
// for a countdown, "stop" (or the countdown reaching 0) off again.
enum class TimerState { kStopped, kStarted, kCounting };
enum class TimerButton { kStart, kStartTimer, kStop };
struct TimerButtons {
    bool startPressed = false;
    bool startEnabled = false;
    bool startTimerPressed = false;
    bool startTimerEnabled = false;
    bool stopPressed = false;
    bool stopEnabled = false;
    bool secondsEnabled = false;
};
TimerButtons TimerButtonsFor(TimerState state);
// The state a button leads to; any button works from any state.
TimerState TimerStateAfter(TimerButton button);
// The listener is on in every state but "stopped".
bool TimerListenerOn(TimerState state);
// Starting and stopping show the document's duration again; counting keeps
// the seconds shown.
bool TimerReloadsDuration(TimerButton button);

// One tick of the countdown from the seconds shown (truncated; not a number
// or negative counts as 0): one second less, and whether the countdown ends
// now.
struct CountdownTick {
    uint32_t seconds = 0;
    bool ends = false;
};
CountdownTick TickCountdown(double shownSeconds);

// The write error box of an item type: while one is open, further errors of
// that type are not shown, so errors that arrive together give one box.
class OneErrorBox {
public:
    // False while a box is open; otherwise the caller opens one and must
    // call Close when it is gone.
    bool TryOpen();
    void Close() { open_ = false; }

private:
    bool open_ = false;
};

} // namespace panels
