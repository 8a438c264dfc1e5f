/*
 * Tracks the lamp's set state apart from the state shown, and tells the window through an Effect
 * what to repaint or time. A blink takes two timer runs: SignalActivity starts the bright one, and
 * OnTimer ends it and starts the pause.
 */
#include "zk/controls/connection_lamp.h"

#include "zk/controls/connection_tool_tip_texts.h"

namespace zk {

bool ConnectionLamp::Show(int32_t state)
{
    if (state == shown_)
        return false;
    // Recorded even without a picture; picture_ then keeps the last valid one.
    shown_ = state;
    if (state < 0 || state > 3)
        return false;
    picture_ = state;
    return true;
}

ConnectionLamp::Effect ConnectionLamp::SetConnectionState(int32_t state)
{
    Effect effect;
    if (state == state_)
        return effect;
    effect.showPicture = Show(state);
    state_ = state;
    return effect;
}

ConnectionLamp::Effect ConnectionLamp::SignalActivity()
{
    if (state_ != static_cast<int32_t>(ConnectionState::kConnected) || pause_)
        return {};
    Effect effect = SetConnectionState(static_cast<int32_t>(ConnectionState::kActive));
    effect.startTimer = true;
    return effect;
}

ConnectionLamp::Effect ConnectionLamp::OnTimer()
{
    Effect effect;
    if (pause_) {
        pause_ = false;
        // Usually repaints nothing, since SetConnectionState shows new states during the pause
        // too.
        effect.showPicture = Show(state_);
    } else if (state_ == static_cast<int32_t>(ConnectionState::kActive)) {
        effect = SetConnectionState(static_cast<int32_t>(ConnectionState::kConnected));
        // Set together with a new timer, because only the next OnTimer ends the pause.
        pause_ = true;
        effect.startTimer = true;
    }
    return effect;
}

std::wstring ConnectionToolTip(int32_t state)
{
    using namespace zkx::texts::connection_tool_tip;
    switch (state) {
    case 0: return NoDevice.GetText();
    case 1: return Disconnected.GetText();
    case 2: return Connected.GetText();
    case 3: return Active.GetText();
    default: return {};
    }
}

} // namespace zk
