#include "app/panes/app_pane_windows.h"

#include "app/panes/schematic_dialog.h"
#include "app/panes/stand_in_panes.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/window_makers.h"

namespace {

template <class Pane>
void SetPane(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) -> MainPanel* {
        return new Pane(request.document, request.parent);
    });
}

} // namespace

void AddAppPaneWindows(WindowMakers& makers)
{
    SetPane<MultiPumpMainPanel>(makers, WindowKey::MultiPumpMainPanel);
    makers.Set(WindowKey::SchematicDialog, [](const WindowRequest& request) {
        SchematicDialog dialog(request.document, request.path, request.parent, wxID_ANY, request.title,
                               wxDefaultPosition, wxDefaultSize, SchematicDialog::kStyle, request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}
