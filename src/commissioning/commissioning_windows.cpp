/*
 * Registers one maker function per commissioning window, so that callers can open it by key with a
 * WindowRequest. The two developer makers create a window with new and return it, while the others
 * run their dialog to its end and return a dialog code. Each maker takes from the request just the
 * fields its window needs.
 */
#include "commissioning/commissioning_windows.h"

#include "commissioning/developer_frame.h"
#include "commissioning/developer_main_panel.h"
#include "commissioning/firmware_update_dialog.h"
#include "commissioning/selfcom_wizard.h"
#include "commissioning/tftp_firmware_update_dialog.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"

void AddCommissioningWindows(WindowMakers& makers)
{
    // Without the written return type the lambda would deduce DeveloperFrame* instead of the base
    // class pointer.
    makers.Set(WindowKey::DeveloperFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new DeveloperFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::DeveloperMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new DeveloperMainPanel(request.document, request.parent);
    });
    makers.Set(WindowKey::FirmwareUpdateDialog, [](const WindowRequest& request) {
        FirmwareUpdateDialog dialog(request.parent, request.portString, request.path, request.lineCount,
                                    request.deviceKind);
        return dialog.ShowModal();
    });
    makers.Set(WindowKey::TFTPFirmwareUpdateDialog, [](const WindowRequest& request) {
        TFTPFirmwareUpdateDialog dialog(request.document, request.parent, request.title, "frame");
        return CurrentFrameDialogs().RunModal(dialog);
    });
    makers.Set(WindowKey::SelfCommissioning, [](const WindowRequest& request) {
        // The wizard's result becomes a dialog code, so callers can test for wxID_OK as with the
        // firmware dialogs.
        return RunSelfCommissioning(request.document, request.parent) ? wxID_OK : wxID_CANCEL;
    });
}
