#include "scope/scope_windows.h"

#include "documents/ui/window_makers.h"
#include "scope/internal_oscilloscope_control_panel_online.h"
#include "scope/internal_oscilloscope_frames.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_diagram_panel.h"

namespace {

// The diagrams show the document's data set they are made with.
template <class Panel>
void SetDiagramPane(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) -> MainPanel* {
        if (request.scopeData == nullptr)
            return nullptr;
        return new Panel(*request.scopeData, request.document, request.parent);
    });
}

template <class Frame>
void SetInternalScopeFrame(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new Frame(request.document, request.view, request.parent, request.title, request.name);
    });
}

// The settings panels of the task bar show the document's data they are made with.
template <class Panel>
void SetInternalScopePanel(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) -> wxWindow* {
        if (request.scopeData == nullptr)
            return nullptr;
        return new Panel(*request.scopeData, request.document, request.parent);
    });
}

} // namespace

void AddScopeWindows(WindowMakers& makers)
{
    SetDiagramPane<OscilloscopeDiagramPanel>(makers, WindowKey::OscilloscopeDiagramPanel);
    SetDiagramPane<InternalOscilloscopeDiagramPanel>(makers, WindowKey::InternalOscilloscopeDiagramPanel);
    makers.Set(WindowKey::OscilloscopeMenu, [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
        return std::make_unique<OscilloscopeMenu>(request.parent, request.document);
    });
    makers.Set(WindowKey::InternalOscilloscopeMenu,
               [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
                   return std::make_unique<InternalOscilloscopeMenu>(request.parent, request.document);
               });
    SetInternalScopeFrame<InternalOscilloscopeFrameOnline>(makers, WindowKey::InternalOscilloscopeFrameOnline);
    SetInternalScopeFrame<InternalOscilloscopeFrameOffline>(makers, WindowKey::InternalOscilloscopeFrameOffline);
    SetInternalScopePanel<InternalOscilloscopeControlPanelOnline>(makers,
                                                                  WindowKey::InternalOscilloscopeControlPanelOnline);
    SetInternalScopePanel<InternalOscilloscopeControlPanelOffline>(makers,
                                                                   WindowKey::InternalOscilloscopeControlPanelOffline);
}
