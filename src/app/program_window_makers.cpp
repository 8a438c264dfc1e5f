#include "app/program_window_makers.h"

#include "app/command_dialogs.h"
#include "app/name_dialogs.h"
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

template <class Dialog>
void SetNameDialog(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) {
        Dialog dialog(request.document, request.parent, request.title);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}

} // namespace

void AddProgramWindows(WindowMakers& makers)
{
    SetNameDialog<TFTPFirmwareUpdateDialog>(makers, WindowKey::TFTPFirmwareUpdateDialog);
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
