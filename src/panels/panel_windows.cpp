/*
 * Fills the table of window makers, so that callers can open the panel windows by key without
 * knowing their classes. Each maker turns a WindowRequest into constructor arguments. Frames and
 * main panels are returned as new objects, while the dialogs run modally and return their result
 * code.
 */
#include "panels/panel_windows.h"

#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "panels/actual_values/actual_values_frame.h"
#include "panels/payback/amortisation_dialog.h"
#include "panels/actual_values/actual_values_main_panel.h"
#include "panels/control/control_frame.h"
#include "feature_base/items/control_item_types.h"
#include "panels/control/control_main_panel.h"
#include "panels/parameter_dialog/parameter_dialog.h"

void AddPanelWindows(WindowMakers& makers)
{
    // ParameterDialog builds its items through the registry, so the types have to be known before
    // such a window is made.
    RegisterControlItemTypes();
    makers.Set(WindowKey::ControlFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new ControlFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::ControlMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new ControlMainPanel(request.document, request.parent);
    });
    makers.Set(WindowKey::ParameterDialog, [](const WindowRequest& request) {
        // The dialog can live on the stack because RunModal returns after it has closed; leaving
        // the maker then runs its destructor, which saves the window state.
        ParameterDialog dialog(request.document, request.group, request.parent, wxID_ANY, request.title,
                               wxDefaultPosition, wxDefaultSize, 0, request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
    makers.Set(WindowKey::ActualValuesFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new ActualValuesFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::ActualValuesMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new ActualValuesMainPanel(request.document, request.parent);
    });
    makers.Set(WindowKey::ATBAmortisationDialog, [](const WindowRequest& request) {
        // No document is passed on: this dialog opens one itself.
        ATBAmortisationDialog dialog(request.parent, wxID_ANY, request.title, wxDefaultPosition, wxDefaultSize, 0,
                                     request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}
