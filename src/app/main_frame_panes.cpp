#include "app/main_frame.h"

#include "app/panes/stand_in_panes.h"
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
