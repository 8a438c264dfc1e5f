/*
 * Registers one function for each window key, so that code holding the makers can open these
 * windows from a request without knowing their classes. The frame and the panel are returned as
 * raw pointers, the menu as an owning one, while the dialog is run modally at once and only its
 * result code comes back.
 */
#include "parameters/parameter_windows.h"

#include "shell/frame_dialogs.h"
#include "shell/window_makers.h"
#include "parameters/different_values_dialog.h"
#include "parameters/parameter_frame.h"
#include "parameters/parameter_main_panel.h"
#include "parameters/parameter_menu.h"

void AddParameterWindows(WindowMakers& makers)
{
    makers.Set(WindowKey::ParameterFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new ParameterFrame(request.mode, request.secondValue, request.document, request.view, request.parent,
                                  request.title, request.name);
    });
    makers.Set(WindowKey::ParameterMainPanel, [](const WindowRequest& request) -> MainPanel* {
        return new ParameterMainPanel(request.group, request.document, request.parent);
    });
    makers.Set(WindowKey::ParameterMenu, [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
        return std::make_unique<ParameterMenu>(request.parent, request.document);
    });
    makers.Set(WindowKey::DifferentParameterValuesDialog, [](const WindowRequest& request) {
        // Without a document no dialog is built, and the caller gets the code of a cancelled one.
        if (!request.document)
            return static_cast<int>(wxID_CANCEL);
        DifferentParameterValuesDialog dialog(request.document, request.ids, request.parent, wxID_ANY,
                                              wxDefaultPosition, wxDefaultSize, 0, request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}
