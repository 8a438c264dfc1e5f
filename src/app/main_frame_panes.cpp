/*
 * Replaces the main frame's pane with an oscilloscope diagram and docks a matching control panel
 * in the task bar. The drive's scope and the internal one share one path and differ only in a
 * constant description handed down by reference. The order counts: the document's tool window
 * stores its settings and is closed before the pane is made, and the control panel is attached
 * only once that pane is current. Lasting state stays with the frame, its document and the task
 * bar.
 */
#include "app/main_frame_scope_panes.h"

#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/panes/task_bar_panel.h"
#include "shell/inverter_doc_view_frame.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"

#include <wx/docview.h>

namespace {

// Pane and control panel each look up the scope data for themselves, so both lookups must pass the
// same sizes.
constexpr uint32_t kDeviceScopeSamples = 393216;
constexpr uint32_t kInternalScopeSamples = 2000;
constexpr uint32_t kScopeChannels = 4;

// The pane's control panel reads the settings it is created with: the
// tool window's own are stored first, so the pane goes on where it stopped.
void StoreToolWindowSettings(const InverterDocument& document, const wxString& viewName)
{
    // Without such a view, or with a frame of another type, nothing is stored.
    const wxView* view = document.FindView(viewName);
    if (auto* frame = view ? dynamic_cast<InverterDocViewFrame*>(view->GetFrame()) : nullptr)
        frame->SaveSettings();
}

// The request carries plain addresses, so document, parent and data must outlive its use. The
// parent is the frame for a pane and the task bar for a control panel.
WindowRequest ScopeRequest(zkx::ScopeData& data, InverterDocument& document, wxWindow* parent)
{
    WindowRequest request;
    request.document = &document;
    request.parent = parent;
    request.scopeData = &data;
    return request;
}

// What differs between the drive's oscilloscope and its internal one.
struct ScopePaneKind {
    // Selects the scope data, the task bar group to expand and the menu to show.
    bool internal;
    WindowKey pane;
    const char* paneName;
    // The document's tool window the pane takes the place of.
    const char* toolViewName;
    // The online panel talks to the drive, the offline one only shows the stored data.
    WindowKey onlinePanel;
    WindowKey offlinePanel;
};

constexpr ScopePaneKind kDeviceScopePane{false,
                                         WindowKey::OscilloscopeDiagramPanel,
                                         "Scope",
                                         "oscilOnline",
                                         WindowKey::OscilloscopeControlPanelOnline,
                                         WindowKey::OscilloscopeControlPanelOffline};
constexpr ScopePaneKind kInternalScopePane{true,
                                           WindowKey::InternalOscilloscopeDiagramPanel,
                                           "InternalScope",
                                           "internalOscilOnline",
                                           WindowKey::InternalOscilloscopeControlPanelOnline,
                                           WindowKey::InternalOscilloscopeControlPanelOffline};

zkx::ScopeData& ScopeDataOf(InverterDocument& document, const ScopePaneKind& kind)
{
    zkx::InverterDocumentCore& core = document.Core();
    return kind.internal ? core.Scopes().GetInternalScope(kInternalScopeSamples, kScopeChannels)
                         : core.Scopes().GetDeviceScope(kDeviceScopeSamples, kScopeChannels);
}

void AttachControlPanel(MainFrame& frame, const ScopePaneKind& kind)
{
    InverterDocument* document = frame.GetInverterDocument();
    TaskBarPanel* taskBar = frame.GetTaskBarController().GetPanel();
    // An existing control panel is kept, so repeated calls don't dock a second one. The key check
    // stops a panel from being docked beside a pane of another kind.
    if (document == nullptr || taskBar == nullptr || taskBar->GetControlPanel() != nullptr ||
        frame.GetCurrentPaneKey() != kind.pane)
        return;
    zkx::ScopeData& data = ScopeDataOf(*document, kind);
    // Decided at the moment of attaching: with a device port the drive's scope gets
    // OscilloscopeControlPanelOnline, without one OscilloscopeControlPanelOffline.
    const WindowKey key = document->Core().Connection().HasDevicePort() ? kind.onlinePanel : kind.offlinePanel;
    wxWindow* panel = CurrentWindowMakers().MakeTaskBarPanel(key, ScopeRequest(data, *document, taskBar));
    if (panel == nullptr)
        return;
    // Shown before it is docked: the bar takes its width from the shown items only.
    panel->Show();
    taskBar->SetControlPanel(panel);
    if (kind.internal)
        taskBar->ExpandInternalScopeGroup(true);
    else
        taskBar->ExpandScopeGroup(true);
    panel->Raise();
}

void CreatePaneOf(MainFrame& frame, const ScopePaneKind& kind)
{
    InverterDocument* document = frame.GetInverterDocument();
    // Leaves before the current pane is removed, so without a document the frame stays as it was.
    if (!document)
        return;
    zkx::ScopeData& data = ScopeDataOf(*document, kind);
    frame.RemovePane();
    // Needs the tool window's frame, so it has to run before the close.
    StoreToolWindowSettings(*document, kind.toolViewName);
    CloseToolWindow(frame, kind.toolViewName);
    frame.InstallMadePane(kind.pane, kind.paneName, ScopeRequest(data, *document, &frame));
    // Has to follow the installation, because it returns early unless this kind's pane is current.
    AttachControlPanel(frame, kind);
    if (kind.internal)
        frame.GetMenus().ShowInternalOscilloscopeMenu();
    else
        frame.GetMenus().ShowOscilloscopeMenu();
}

} // namespace

void CreateScopePane(MainFrame& frame)
{
    CreatePaneOf(frame, kDeviceScopePane);
}

void CreateInternalScopePane(MainFrame& frame)
{
    CreatePaneOf(frame, kInternalScopePane);
}

bool CloseToolWindow(MainFrame& frame, const wxString& viewName)
{
    InverterDocument* document = frame.GetInverterDocument();
    const wxView* view = document ? document->FindView(viewName) : nullptr;
    wxWindow* window = view ? view->GetFrame() : nullptr;
    // Close(false) allows the window to veto. False therefore means either a refusal or that there
    // was no window to close.
    return window && window->Close(false);
}

// Serves the drive's scope only: while the internal scope's pane is current, the call does
// nothing.
void AttachScopeControlPanel(MainFrame& frame)
{
    AttachControlPanel(frame, kDeviceScopePane);
}
