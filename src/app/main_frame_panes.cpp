#include "app/main_frame.h"

#include "app/panes/stand_in_panes.h"
#include "app/panes/task_bar_panel.h"
#include "documents/inverter_document.h"
#include "documents/tool_frame_stand_ins.h"

#include <wx/docview.h>

namespace {

constexpr uint32_t kDeviceScopeSamples = 393216;
constexpr uint32_t kInternalScopeSamples = 2000;
constexpr uint32_t kScopeChannels = 4;

// The pane's control panel reads the settings it is created with: the
// tool window's own are stored first, so the pane goes on where it stopped.
template <class ScopeFrame>
void StoreToolWindowSettings(const InverterDocument& document, const wxString& viewName)
{
    const wxView* view = document.FindView(viewName);
    if (auto* frame = view ? dynamic_cast<ScopeFrame*>(view->GetFrame()) : nullptr)
        frame->SaveSettings();
}

// The control panel of a scope pane: the online one talks to the drive,
// the offline one only shows the stored data.
template <class Online, class Offline>
wxWindow* MakeControlPanel(zkx::ScopeData& data, InverterDocument& document, TaskBarPanel* taskBar)
{
    if (document.Core().HasDevicePort())
        return new Online(data, &document, taskBar);
    return new Offline(data, &document, taskBar);
}

} // namespace

void MainFrame::CreateScopePane()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::ScopeData& data = document->Core().GetDeviceScope(kDeviceScopeSamples, kScopeChannels);
    RemovePane();
    StoreToolWindowSettings<OscilloscopeFrame>(*document, "oscilOnline");
    CloseToolWindow("oscilOnline");
    InstallPane(new OscilloscopeDiagramPanel(data, document, this), "Scope");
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
    StoreToolWindowSettings<InternalOscilloscopeFrame>(*document, "internalOscilOnline");
    CloseToolWindow("internalOscilOnline");
    InstallPane(new InternalOscilloscopeDiagramPanel(data, document, this), "InternalScope");
    AttachInternalScopeControlPanel();
    ShowInternalOscilloscopeMenu();
}

bool MainFrame::IsScopePane() const
{
    return currentPane_ && currentPane_->IsKindOf(wxCLASSINFO(OscilloscopeDiagramPanel));
}

bool MainFrame::IsInternalScopePane() const
{
    return currentPane_ && currentPane_->IsKindOf(wxCLASSINFO(InternalOscilloscopeDiagramPanel));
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
    if (document == nullptr || taskBar_ == nullptr || taskBar_->GetControlPanel() != nullptr || !IsScopePane())
        return;
    zkx::ScopeData& data = document->Core().GetDeviceScope(kDeviceScopeSamples, kScopeChannels);
    wxWindow* panel =
        MakeControlPanel<OscilloscopeControlPanelOnline, OscilloscopeControlPanelOffline>(data, *document, taskBar_);
    taskBar_->SetControlPanel(panel);
    taskBar_->ExpandScopeGroup(true);
    panel->Show();
    panel->Raise();
}

void MainFrame::AttachInternalScopeControlPanel()
{
    InverterDocument* document = GetInverterDocument();
    if (document == nullptr || taskBar_ == nullptr || taskBar_->GetControlPanel() != nullptr ||
        !IsInternalScopePane())
        return;
    zkx::ScopeData& data = document->Core().GetInternalScope(kInternalScopeSamples, kScopeChannels);
    wxWindow* panel = MakeControlPanel<InternalOscilloscopeControlPanelOnline, InternalOscilloscopeControlPanelOffline>(
        data, *document, taskBar_);
    taskBar_->SetControlPanel(panel);
    taskBar_->ExpandInternalScopeGroup(true);
    panel->Show();
    panel->Raise();
}
