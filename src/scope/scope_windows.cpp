/*
 * Fills the table of window makers with functions that build oscilloscope windows and menus from a
 * request. The templates differ in the constructor arguments they pass and in the pointer type
 * they return. Diagram panes and settings columns go through MakeOnScopeData and need a data set;
 * frames and menus are built without looking at one. Nothing is created during registration, only
 * when a maker is called.
 */
#include "scope/scope_windows.h"

#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "scope/internal_oscilloscope_control_panel_online.h"
#include "scope/internal_oscilloscope_frames.h"
#include "scope/oscilloscope_control_panel.h"
#include "scope/oscilloscope_control_panel_online.h"
#include "scope/oscilloscope_frame.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_diagram_panel.h"

namespace {

// The oscilloscope windows show the document's data set they are made with.
template <class Window>
Window* MakeOnScopeData(const WindowRequest& request)
{
    // The constructor takes the data set by reference, so a request without one yields null, which
    // whoever asks for the window must expect.
    if (request.scopeData == nullptr)
        return nullptr;
    return new Window(*request.scopeData, request.document, request.parent);
}

template <class Panel>
void SetDiagramPane(WindowMakers& makers, WindowKey key)
{
    // The stated return type turns the panel into a MainPanel pointer, so Panel must derive from
    // MainPanel.
    makers.Set(key, [](const WindowRequest& request) -> MainPanel* { return MakeOnScopeData<Panel>(request); });
}

template <class Frame>
void SetScopeFrame(WindowMakers& makers, WindowKey key)
{
    // The frame gets the view, title and name from the request instead of a data set.
    makers.Set(key, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new Frame(request.document, request.view, request.parent, request.title, request.name);
    });
}

// The settings column a scope pane docks into the task bar.
template <class Panel>
void SetScopeControlPanel(WindowMakers& makers, WindowKey key)
{
    makers.Set(key, [](const WindowRequest& request) -> wxWindow* { return MakeOnScopeData<Panel>(request); });
}

} // namespace

// Key and class are paired by hand. The key is an ordinary argument, so the compiler would also
// accept the offline frame under the online frame's key.
void AddScopeWindows(WindowMakers& makers)
{
    SetDiagramPane<OscilloscopeDiagramPanel>(makers, WindowKey::OscilloscopeDiagramPanel);
    SetDiagramPane<InternalOscilloscopeDiagramPanel>(makers, WindowKey::InternalOscilloscopeDiagramPanel);
    SetScopeFrame<OscilloscopeFrameOnline>(makers, WindowKey::OscilloscopeFrameOnline);
    SetScopeFrame<OscilloscopeFrameOffline>(makers, WindowKey::OscilloscopeFrameOffline);
    SetScopeControlPanel<OscilloscopeControlPanelOnline>(makers, WindowKey::OscilloscopeControlPanelOnline);
    SetScopeControlPanel<OscilloscopeControlPanelOffline>(makers, WindowKey::OscilloscopeControlPanelOffline);
    // Unlike the windows, a menu handler has no parent window to delete it; the unique_ptr hands
    // it to the caller, who must keep it as long as its commands are to work.
    makers.Set(WindowKey::OscilloscopeMenu, [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
        return std::make_unique<OscilloscopeMenu>(request.parent, request.document);
    });
    makers.Set(WindowKey::InternalOscilloscopeMenu,
               [](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
                   return std::make_unique<InternalOscilloscopeMenu>(request.parent, request.document);
               });
    SetScopeFrame<InternalOscilloscopeFrameOnline>(makers, WindowKey::InternalOscilloscopeFrameOnline);
    SetScopeFrame<InternalOscilloscopeFrameOffline>(makers, WindowKey::InternalOscilloscopeFrameOffline);
    SetScopeControlPanel<InternalOscilloscopeControlPanelOnline>(makers,
                                                                 WindowKey::InternalOscilloscopeControlPanelOnline);
    SetScopeControlPanel<InternalOscilloscopeControlPanelOffline>(makers,
                                                                  WindowKey::InternalOscilloscopeControlPanelOffline);
}
