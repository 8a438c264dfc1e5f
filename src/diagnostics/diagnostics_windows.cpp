#include "diagnostics/diagnostics_windows.h"

#include "diagnostics/device_utilization_frame.h"
#include "diagnostics/device_utilization_main_panel.h"
#include "diagnostics/error_state_frame.h"
#include "diagnostics/error_state_main_panel.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/window_makers.h"

void AddDiagnosticsWindows(WindowMakers& makers)
{
    makers.Set(WindowKey::ErrorStateFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new ErrorStateFrame(request.document, request.view, request.parent, request.title, request.name);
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
}
