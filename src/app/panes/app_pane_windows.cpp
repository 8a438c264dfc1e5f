#include "app/panes/app_pane_windows.h"

#include "app/panes/schematic_dialog.h"
#include "app/panes/stand_in_panes.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/window_makers.h"

namespace {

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
    SetControlPanel<OscilloscopeControlPanelOnline>(makers, WindowKey::OscilloscopeControlPanelOnline);
    SetControlPanel<OscilloscopeControlPanelOffline>(makers, WindowKey::OscilloscopeControlPanelOffline);
    SetControlPanel<InternalOscilloscopeControlPanelOnline>(makers, WindowKey::InternalOscilloscopeControlPanelOnline);
    SetControlPanel<InternalOscilloscopeControlPanelOffline>(makers,
                                                             WindowKey::InternalOscilloscopeControlPanelOffline);
    makers.Set(WindowKey::SchematicDialog, [](const WindowRequest& request) {
        SchematicDialog dialog(request.document, request.path, request.parent, wxID_ANY, request.title,
                               wxDefaultPosition, wxDefaultSize, SchematicDialog::kStyle, request.name);
        return CurrentFrameDialogs().RunModal(dialog);
    });
}
