#include "scope/oscilloscope_frame.h"

#include "documents/ui/inverter_document.h"
#include "scope/oscilloscope_control_panel.h"
#include "scope/oscilloscope_control_panel_online.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_diagram_panel.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/scope/scope_data.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

constexpr uint32_t kDeviceScopeSamples = 393216;
constexpr uint32_t kDeviceScopeChannels = 4;
constexpr int kSaveScopeDataId = 6021;
constexpr int kExportDataId = 6023;

} // namespace

OscilloscopeFrame::OscilloscopeFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                     const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name)
{
    zkx::SetAppIcon(this);
    InverterDocument* inverterDocument = GetInverterDocument();
    auto* bar = new wxMenuBar;
    wxMenu* scopeMenu = OscilloscopeMenu::CreateMenu(inverterDocument);
    scopeMenu->Append(kExitId, zkx::texts::application::FileExitWindow.GetText(),
                      zkx::texts::application::HelpFileExitWindow.GetText());
    bar->Append(scopeMenu, zkx::texts::application::TasksOscilloscope.GetText());
    auto* edit = new wxMenu;
    edit->Append(kCopyId, zkx::texts::application::EditCopy.GetText(),
                 zkx::texts::application::HelpEditCopy.GetText());
    bar->Append(edit, zkx::texts::application::Edit.GetText());
    SetMenuBar(bar);
    Bind(wxEVT_MENU, &OscilloscopeFrame::OnCopy, this, kCopyId);
    Bind(wxEVT_MENU, &OscilloscopeFrame::OnExit, this, kExitId);
}

OscilloscopeFrame::~OscilloscopeFrame() = default;

zkx::ScopeData* OscilloscopeFrame::TakeScopeData()
{
    InverterDocument* document = GetInverterDocument();
    data_ = document != nullptr ? &document->Core().Scopes().GetDeviceScope(kDeviceScopeSamples, kDeviceScopeChannels)
                                : nullptr;
    return data_;
}

void OscilloscopeFrame::LayOut(OscilloscopeControlPanel* controlPanel, double heightFactor)
{
    controlPanel_ = controlPanel;
    diagram_ = new OscilloscopeDiagramPanel(*data_, GetInverterDocument(), this);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(controlPanel, 0, wxEXPAND | wxALL, 0);
    sizer->Add(diagram_, 1, wxEXPAND | wxALL, 0);
    controlPanel->Show();
    diagram_->Show();
    SetSizerAndFit(sizer);
    const wxSize fitted = GetSize();
    // The settings column makes the fitted height large: a frame taller than
    // the screen would hide its lowest buttons.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    SetSize(std::min(static_cast<int>(fitted.y * 1.5), area.width),
            std::min(static_cast<int>(fitted.y * heightFactor), area.height));
    zkx::RestoreWindowState(this);
}

void OscilloscopeFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    if (diagram_ == nullptr)
        return;
    // The diagram leaves the old document's listener lists now, not when
    // the frame is destroyed after the document.
    diagram_->SetDocument(GetInverterDocument());
    if (GetInverterDocument() == nullptr)
        diagram_->SetScopeData(nullptr);
}

void OscilloscopeFrame::SetFocus()
{
    if (controlPanel_ != nullptr)
        controlPanel_->SetFocus();
}

void OscilloscopeFrame::OnCopy(wxCommandEvent&)
{
    if (diagram_ != nullptr)
        diagram_->CopyToClipboard();
}

void OscilloscopeFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

OscilloscopeFrameOnline::OscilloscopeFrameOnline(wxDocument* document, wxView* view, wxWindow* parent,
                                                 const wxString& title, const wxString& name)
    : OscilloscopeFrame(document, view, parent, title, name)
{
    if (zkx::ScopeData* data = TakeScopeData()) {
        panel_ = new OscilloscopeControlPanelOnline(*data, GetInverterDocument(), this);
        LayOut(panel_, 1.25);
        UpdateMenus();
    }
}

OscilloscopeFrameOnline::~OscilloscopeFrameOnline()
{
    zkx::SaveWindowState(this);
}

void OscilloscopeFrameOnline::SetDocument(wxDocument* document)
{
    OscilloscopeFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}

void OscilloscopeFrameOnline::UpdateMenus()
{
    const zkx::ScopeData* data = GetScopeData();
    const bool ended = data != nullptr && data->GetState() == zkx::ScopeData::eScopePaused;
    if (wxMenuBar* bar = GetMenuBar()) {
        for (int id : {kExportDataId, kSaveScopeDataId}) {
            if (bar->FindItem(id) != nullptr)
                bar->Enable(id, ended);
        }
    }
}

void OscilloscopeFrameOnline::SaveSettings()
{
    if (panel_ != nullptr)
        panel_->SaveSettings();
}

OscilloscopeFrameOffline::OscilloscopeFrameOffline(wxDocument* document, wxView* view, wxWindow* parent,
                                                   const wxString& title, const wxString& name)
    : OscilloscopeFrame(document, view, parent, title, name)
{
    if (zkx::ScopeData* data = TakeScopeData()) {
        panel_ = new OscilloscopeControlPanelOffline(*data, GetInverterDocument(), this);
        LayOut(panel_, 1.0);
    }
}

OscilloscopeFrameOffline::~OscilloscopeFrameOffline()
{
    zkx::SaveWindowState(this);
}

void OscilloscopeFrameOffline::SetDocument(wxDocument* document)
{
    OscilloscopeFrame::SetDocument(document);
    if (panel_ != nullptr && GetInverterDocument() == nullptr)
        panel_->LeaveDocument();
}
