/*
 * Builds one table of window makers by letting each window library add its own entries in turn,
 * and returns it by value for the caller to keep and install.
 */
#include "app/program_window_makers.h"

#include "app/panes/app_pane_windows.h"
#include "commissioning/commissioning_windows.h"
#include "diagnostics/diagnostics_windows.h"
#include "panels/panel_windows.h"
#include "parameters/parameter_windows.h"
#include "scope/scope_windows.h"

WindowMakers MakeProgramWindowMakers()
{
    WindowMakers makers;
    AddPanelWindows(makers);
    AddParameterWindows(makers);
    AddDiagnosticsWindows(makers);
    AddScopeWindows(makers);
    AddCommissioningWindows(makers);
    AddAppPaneWindows(makers);
    return makers;
}
