/*
 * Translates a recording state into what the settings column shows, and decides when a state
 * change or a notice calls for further work. The functions keep no state of their own: the caller
 * passes the current state and, where needed, the last one shown.
 */
#include "scope/model/scope_state_display.h"

#include "model/document_notification_ids.h"
#include "scope/model/scope_panel_texts.h"
#include "zkx/scope/scope_data.h"

namespace scope {

ScopeStateDisplay UpdateStateDisplay(int32_t state)
{
    // Starts with everything disabled and known set, so each case names only what it turns on.
    ScopeStateDisplay display;
    switch (state) {
    case zkx::ScopeData::eScopeWaitForMotor:
        display.acquisitionControls = true;
        display.optionBoxes = true;
        display.button = true;
        display.buttonLabel = &texts::ButtonStart;
        display.buttonTip = &texts::HelpButtonStart;
        display.samplesTip = &texts::HelpSamplesNew;
        display.command = ScopeButtonCommand::kStart;
        break;
    case zkx::ScopeData::eScopeWaitForTrigger:
    case zkx::ScopeData::eScopeRunning:
        display.timeControls = true;
        display.button = true;
        display.buttonLabel = &texts::ButtonStop;
        display.buttonTip = &texts::HelpButtonStop;
        display.samplesTip = &texts::HelpSamples;
        display.command = ScopeButtonCommand::kStop;
        // Waiting for the trigger looks the same as running but does not start following.
        display.follow = state == zkx::ScopeData::eScopeRunning;
        break;
    case zkx::ScopeData::eScopePaused:
        display.timeControls = true;
        display.button = true;
        display.buttonLabel = &texts::ButtonReset;
        display.buttonTip = &texts::HelpButtonNew;
        display.samplesTip = &texts::HelpSamples;
        display.command = ScopeButtonCommand::kReset;
        break;
    case zkx::ScopeData::eScopeOff:
        break;
    default:
        display.known = false;
        break;
    }
    return display;
}

bool FitsTimeScaleOnEntering(int32_t state, int32_t lastShown)
{
    // Running to paused fits the axis; off to paused, or paused shown again, leaves it.
    return state == zkx::ScopeData::eScopePaused && lastShown != zkx::ScopeData::eScopeOff &&
           lastShown != zkx::ScopeData::eScopePaused;
}

bool ReappliesSignalsOnNotice(zkx::NativeID notice, int32_t state)
{
    return notice == zkx::document_notification::kScalingOrLimits && state == zkx::ScopeData::eScopeWaitForMotor;
}

} // namespace scope
