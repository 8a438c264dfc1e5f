#include "commissioning/commissioning_windows.h"

#include "commissioning/firmware_update_dialog.h"
#include "documents/ui/window_makers.h"

void AddCommissioningWindows(WindowMakers& makers)
{
    makers.Set(WindowKey::FirmwareUpdateDialog, [](const WindowRequest& request) {
        FirmwareUpdateDialog dialog(request.parent, request.portString, request.path, request.lineCount,
                                    request.deviceKind);
        return dialog.ShowModal();
    });
}
