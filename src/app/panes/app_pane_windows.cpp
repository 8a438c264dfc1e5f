/*
 * Registers the maker of the schematic dialog: each request builds the dialog on the stack, runs
 * it modally and returns what RunModal gives.
 */
#include "app/panes/app_pane_windows.h"

#include "app/panes/schematic_dialog.h"
#include "shell/frame_dialogs.h"
#include "shell/window_makers.h"

void AddAppPaneWindows(WindowMakers& makers)
{
    makers.Set(WindowKey::SchematicDialog, [](const WindowRequest& request) {
        SchematicDialog dialog(request.document, request.path, request.parent, wxID_ANY, request.title,
                               wxDefaultPosition, wxDefaultSize, SchematicDialog::kStyle, request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}
