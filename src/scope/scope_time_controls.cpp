/*
 * Creates two value fields with a spin button each and switches the four together. The struct
 * holds plain pointers: owner, as the parent window, deletes the controls, so the struct must not
 * be used after owner is gone.
 */
#include "scope/scope_time_controls.h"

#include "scope/scope_help_properties.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/spin_button.h"

#include <wx/spinbutt.h>

ScopeTimeControls MakeScopeTimeControls(wxWindow* panel, wxWindow* owner, int firstId, const ScopeTimeTexts& texts)
{
    ScopeTimeControls controls;
    // With firstId 100 the controls take 100 to 103, so four ids in a row must be free.
    controls.scale = new zkx::DoubleWithUnitCtrl(owner, firstId, wxString(), texts.scaleUnit,
                                                 ScopeHelpProperties(texts.helpScale));
    // A sample text gives the least width; -1 leaves the height to the control.
    controls.scale->SetMinSize(wxSize(panel->GetTextExtent("1000.0 WWW/" + texts.div).x, -1));
    controls.scaleSpin = new zkx::SpinButton(owner, firstId + 1, wxDefaultSize,
                                             wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    controls.position = new zkx::DoubleWithUnitCtrl(owner, firstId + 2, wxString(), texts.div,
                                                    ScopeHelpProperties(texts.helpPosition));
    controls.position->SetValue(0);
    controls.position->SetMinSize(wxSize(panel->GetTextExtent("-10.0 MM" + texts.div).x, -1));
    controls.positionSpin = new zkx::SpinButton(owner, firstId + 3, wxDefaultSize, wxSP_HORIZONTAL | wxSP_WRAP);
    return controls;
}

void EnableScopeTimeControls(const ScopeTimeControls& controls, bool enable)
{
    // Null entries are skipped, so a struct that was never filled is accepted too.
    for (wxWindow* window : std::initializer_list<wxWindow*>{controls.scale, controls.scaleSpin, controls.position,
                                                             controls.positionSpin})
        if (window != nullptr)
            window->Enable(enable);
}
