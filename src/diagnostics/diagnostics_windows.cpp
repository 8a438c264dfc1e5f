/*
 * Fills the table of window makers with the diagnostic frames, panes and dialogs, each under its
 * key. Nothing is opened here: a maker runs when its key is asked for and takes what it needs from
 * the request. Frames and panes are returned as new windows, while dialogs run to their end inside
 * the maker and hand back only their result.
 */
#include "diagnostics/diagnostics_windows.h"

#include "diagnostics/device_utilization_frame.h"
#include "diagnostics/device_utilization_main_panel.h"
#include "diagnostics/device_info_frame.h"
#include "diagnostics/drive_name_dialogs.h"
#include "diagnostics/error_state_frame.h"
#include "diagnostics/error_state_main_panel.h"
#include "diagnostics/multipump_frame.h"
#include "diagnostics/multipump_main_panel.h"
#include "diagnostics/service_confirmation_dialogs.h"
#include "diagnostics/simulation_panes.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"

namespace {

// One maker for each dialog class that can be constructed from a document, a parent and a title.
// The dialog lives on the stack, so it is destroyed as soon as its modal run returns, and no
// pointer to it may be kept.
template <class Dialog>
void SetServiceDialog(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) {
        Dialog dialog(request.document, request.parent, request.title);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}

} // namespace

void AddDiagnosticsWindows(WindowMakers& makers)
{
    SetServiceDialog<ProfinetNameDialog>(makers, WindowKey::ProfinetNameDialog);
    SetServiceDialog<BluetoothNameDialog>(makers, WindowKey::BluetoothNameDialog);
    SetServiceDialog<DeleteErrorHistoryDialog>(makers, WindowKey::DeleteErrorHistoryDialog);
    SetServiceDialog<EthernetipParameterResetDialog>(makers, WindowKey::EthernetipParameterResetDialog);
    // The return type is written out because the lambda would otherwise return DeviceInfoFrame*
    // and not the base pointer; the makers below do the same.
    makers.Set(WindowKey::DeviceInfoFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new DeviceInfoFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::ErrorStateFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new ErrorStateFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    // Panes take only the document and the parent; the request's view, title and name are not
    // passed on.
    makers.Set(WindowKey::SimulationMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new SimulationMainPanel(request.document, request.parent);
    });
    makers.Set(WindowKey::ErrorStateMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new ErrorStateMainPanel(request.document, request.parent);
    });
    makers.Set(WindowKey::DeviceUtilizationFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new DeviceUtilizationFrame(request.document, request.view, request.parent, request.title,
                                          request.name);
    });
    makers.Set(WindowKey::DeviceUtilizationMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new DeviceUtilizationMainPanel(request.document, request.parent);
    });
    makers.Set(WindowKey::MultiPumpFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new MultiPumpFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::MultiPumpMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new MultiPumpMainPanel(request.document, request.parent);
    });
}
