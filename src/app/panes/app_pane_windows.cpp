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

// The oscilloscope windows show the document's data they are made with.
template <class Window>
Window* MakeOnScopeData(const WindowRequest& request)
{
    if (request.scopeData == nullptr)
        return nullptr;
    return new Window(*request.scopeData, request.document, request.parent);
}

template <class Panel>
void SetControlPanel(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) -> wxWindow* { return MakeOnScopeData<Panel>(request); });
}

} // namespace

void AddAppPaneWindows(WindowMakers& makers)
{
    SetPane<MultiPumpMainPanel>(makers, WindowKey::MultiPumpMainPanel);
    SetControlPanel<OscilloscopeControlPanelOnline>(makers, WindowKey::OscilloscopeControlPanelOnline);
    SetControlPanel<OscilloscopeControlPanelOffline>(makers, WindowKey::OscilloscopeControlPanelOffline);
    makers.Set(WindowKey::SchematicDialog, [](const WindowRequest& request) {
        SchematicDialog dialog(request.document, request.path, request.parent, wxID_ANY, request.title,
                               wxDefaultPosition, wxDefaultSize, SchematicDialog::kStyle, request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}
