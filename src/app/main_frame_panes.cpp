#include "app/main_frame_scope_panes.h"

#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/panes/task_bar_panel.h"
#include "documents/ui/inverter_doc_view_frame.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/main_panel.h"

#include <wx/docview.h>

namespace {

constexpr uint32_t kDeviceScopeSamples = 393216;
constexpr uint32_t kInternalScopeSamples = 2000;
constexpr uint32_t kScopeChannels = 4;

// The pane's control panel reads the settings it is created with: the
// tool window's own are stored first, so the pane goes on where it stopped.
void StoreToolWindowSettings(const InverterDocument& document, const wxString& viewName)
{
    const wxView* view = document.FindView(viewName);
    if (auto* frame = view ? dynamic_cast<InverterDocViewFrame*>(view->GetFrame()) : nullptr)
        frame->SaveSettings();
}

WindowRequest ScopeRequest(zkx::ScopeData& data, InverterDocument& document, wxWindow* parent)
{
    WindowRequest request;
    request.document = &document;
    request.parent = parent;
    request.scopeData = &data;
    return request;
}

void AttachInternalScopeControlPanel(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    TaskBarPanel* taskBar = frame.GetTaskBarController().GetPanel();
    if (document == nullptr || taskBar == nullptr || taskBar->GetControlPanel() != nullptr ||
        frame.GetCurrentPaneKey() != WindowKey::InternalOscilloscopeDiagramPanel)
        return;
    zkx::ScopeData& data = document->Core().GetInternalScope(kInternalScopeSamples, kScopeChannels);
    const WindowKey key = document->Core().HasDevicePort() ? WindowKey::InternalOscilloscopeControlPanelOnline
                                                           : WindowKey::InternalOscilloscopeControlPanelOffline;
    wxWindow* panel = CurrentWindowMakers().MakeTaskBarPanel(key, ScopeRequest(data, *document, taskBar));
    if (panel == nullptr)
        return;
    // Shown before it is docked: the bar takes its width from the shown items only.
    panel->Show();
    taskBar->SetControlPanel(panel);
    taskBar->ExpandInternalScopeGroup(true);
    panel->Raise();
}

} // namespace

void CreateScopePane(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    zkx::ScopeData& data = document->Core().GetDeviceScope(kDeviceScopeSamples, kScopeChannels);
    frame.RemovePane();
    StoreToolWindowSettings(*document, "oscilOnline");
    CloseToolWindow(frame, "oscilOnline");
    frame.InstallMadePane(WindowKey::OscilloscopeDiagramPanel, "Scope", ScopeRequest(data, *document, &frame));
    AttachScopeControlPanel(frame);
    frame.GetMenus().ShowOscilloscopeMenu();
}

void CreateInternalScopePane(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    zkx::ScopeData& data = document->Core().GetInternalScope(kInternalScopeSamples, kScopeChannels);
    frame.RemovePane();
    StoreToolWindowSettings(*document, "internalOscilOnline");
    CloseToolWindow(frame, "internalOscilOnline");
    frame.InstallMadePane(WindowKey::InternalOscilloscopeDiagramPanel, "InternalScope",
                          ScopeRequest(data, *document, &frame));
    AttachInternalScopeControlPanel(frame);
    frame.GetMenus().ShowInternalOscilloscopeMenu();
}

bool CloseToolWindow(MainFrame& frame, const wxString& viewName)
{
    InverterDocument* document = frame.GetInverterDocument();
    const wxView* view = document ? document->FindView(viewName) : nullptr;
    wxWindow* window = view ? view->GetFrame() : nullptr;
    return window && window->Close(false);
}

void AttachScopeControlPanel(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    TaskBarPanel* taskBar = frame.GetTaskBarController().GetPanel();
    if (document == nullptr || taskBar == nullptr || taskBar->GetControlPanel() != nullptr ||
        frame.GetCurrentPaneKey() != WindowKey::OscilloscopeDiagramPanel)
        return;
    zkx::ScopeData& data = document->Core().GetDeviceScope(kDeviceScopeSamples, kScopeChannels);
    // The online panel talks to the drive, the offline one only shows the stored data.
    const WindowKey key = document->Core().HasDevicePort() ? WindowKey::OscilloscopeControlPanelOnline
                                                           : WindowKey::OscilloscopeControlPanelOffline;
    wxWindow* panel = CurrentWindowMakers().MakeTaskBarPanel(key, ScopeRequest(data, *document, taskBar));
    if (panel == nullptr)
        return;
    // Shown before it is docked: the bar takes its width from the shown items only.
    panel->Show();
    taskBar->SetControlPanel(panel);
    taskBar->ExpandScopeGroup(true);
    panel->Raise();
}
