#pragma once

// The time axis of an oscilloscope's settings column: the time per division
// and the time position, each with its spin button. Both oscilloscopes make
// and switch them alike; each panel lays them out and fills them.

#include "zk/restext/res_text.h"

#include <wx/string.h>

class wxWindow;
namespace zkx {
class DoubleWithUnitCtrl;
class SpinButton;
} // namespace zkx

struct ScopeTimeControls {
    zkx::DoubleWithUnitCtrl* scale = nullptr;
    zkx::SpinButton* scaleSpin = nullptr;
    zkx::DoubleWithUnitCtrl* position = nullptr;
    zkx::SpinButton* positionSpin = nullptr;
};

struct ScopeTimeTexts {
    const zkx::ResText& helpScale;
    const zkx::ResText& helpPosition;
    // The "div" text: the position's unit, and what the widths are measured with.
    wxString div;
    // The time per division's unit as it is made, before the panel fills it.
    wxString scaleUnit;
};

// Creates the four controls with the ids from firstId on (field, its spin,
// field, its spin) in owner, in tab order; the time per division starts
// empty, the position at 0 divisions with a spin button that runs sideways.
// Widths are measured in panel's font.
ScopeTimeControls MakeScopeTimeControls(wxWindow* panel, wxWindow* owner, int firstId, const ScopeTimeTexts& texts);

void EnableScopeTimeControls(const ScopeTimeControls& controls, bool enable);
