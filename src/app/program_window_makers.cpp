#include "app/program_window_makers.h"

#include "app/command_dialogs.h"
#include "app/panes/app_pane_windows.h"
#include "commissioning/commissioning_windows.h"
#include "diagnostics/diagnostics_windows.h"
#include "documents/ui/document_windows.h"
#include "documents/ui/frame_dialogs.h"
#include "panels/panel_windows.h"
#include "parameters/parameter_windows.h"
#include "scope/scope_windows.h"

#include <wx/defs.h>

namespace {

void AddCommandDialogs(WindowMakers& makers)
{
    makers.Set(WindowKey::SelfCommissioning, [](const WindowRequest& request) {
        SelfCommissioningDialog dialog(request.document, request.parent);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}

} // namespace

void AddProgramWindows(WindowMakers& makers)
{
    AddCommandDialogs(makers);
}

WindowMakers MakeProgramWindowMakers()
{
    WindowMakers makers;
    AddDocumentWindows(makers);
    AddPanelWindows(makers);
    AddParameterWindows(makers);
    AddDiagnosticsWindows(makers);
    AddScopeWindows(makers);
    AddCommissioningWindows(makers);
    AddAppPaneWindows(makers);
    AddProgramWindows(makers);
    return makers;
}
