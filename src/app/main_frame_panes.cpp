#include "app/main_frame.h"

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

} // namespace

void MainFrame::CreateScopePane()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::ScopeData& data = document->Core().GetDeviceScope(kDeviceScopeSamples, kScopeChannels);
    RemovePane();
    StoreToolWindowSettings(*document, "oscilOnline");
    CloseToolWindow("oscilOnline");
    InstallMadePane(WindowKey::OscilloscopeDiagramPanel, "Scope", ScopeRequest(data, *document, this));
    AttachScopeControlPanel();
    ShowOscilloscopeMenu();
}

void MainFrame::CreateInternalScopePane()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::ScopeData& data = document->Core().GetInternalScope(kInternalScopeSamples, kScopeChannels);
    RemovePane();
    StoreToolWindowSettings(*document, "internalOscilOnline");
    CloseToolWindow("internalOscilOnline");
    InstallMadePane(WindowKey::InternalOscilloscopeDiagramPanel, "InternalScope",
                    ScopeRequest(data, *document, this));
    AttachInternalScopeControlPanel();
    ShowInternalOscilloscopeMenu();
}

bool MainFrame::IsScopePane() const
{
    return currentPaneKey_ == WindowKey::OscilloscopeDiagramPanel;
}

bool MainFrame::IsInternalScopePane() const
{
    return currentPaneKey_ == WindowKey::InternalOscilloscopeDiagramPanel;
}

bool MainFrame::CloseToolWindow(const wxString& viewName)
{
    InverterDocument* document = GetInverterDocument();
    const wxView* view = document ? document->FindView(viewName) : nullptr;
    wxWindow* frame = view ? view->GetFrame() : nullptr;
    return frame && frame->Close(false);
}

void MainFrame::AttachScopeControlPanel()
{
    InverterDocument* document = GetInverterDocument();
    TaskBarPanel* taskBar = taskBar_.GetPanel();
    if (document == nullptr || taskBar == nullptr || taskBar->GetControlPanel() != nullptr || !IsScopePane())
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

void MainFrame::AttachInternalScopeControlPanel()
{
    InverterDocument* document = GetInverterDocument();
    TaskBarPanel* taskBar = taskBar_.GetPanel();
    if (document == nullptr || taskBar == nullptr || taskBar->GetControlPanel() != nullptr || !IsInternalScopePane())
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
