/*
 * Puts a DeveloperPanel into a scrolled window inside a frame with an exit menu. The constructor
 * builds menu and controls first, then sizes the frame, and the destructor saves the window state
 * that the next frame restores. A change of document passes through SetDocument to the panel, and
 * the exit command uses the same path to detach the document before it closes the frame.
 */
#include "commissioning/developer_frame.h"

#include "commissioning/developer_panel.h"
#include "commissioning/model/developer_texts.h"
#include "shell/inverter_document.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/widgets/display_fit.h"

#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(DeveloperFrame, InverterDocViewFrame);

namespace {

constexpr int kFramePanelBorder = 10;
constexpr int kScrollStep = 10;

} // namespace

DeveloperFrame::DeveloperFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                               const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name)
{
    zkx::SetAppIcon(this);
    CreateMenuBar();
    CreateControls();
    // The default size comes before the restore, so that a saved state can replace it.
    SetSize(wxSize(kWidth, kHeight));
    zkx::RestoreWindowState(this);
    // One pixel taller lays the content out at the size the frame finally
    // has; a size kept from a larger screen stops at this one's edge.
    const wxSize restored = GetSize();
    zkx::FitSizeIntoDisplay(this, wxSize(restored.x, restored.y + 1));
    Bind(wxEVT_MENU, &DeveloperFrame::OnExit, this, kExitId);
}

DeveloperFrame::~DeveloperFrame()
{
    zkx::SaveWindowState(this);
}

void DeveloperFrame::CreateMenuBar()
{
    namespace app_texts = zkx::texts::application;
    auto* menu = new wxMenu;
    menu->Append(kExitId, app_texts::FileExitWindow.GetText(), app_texts::HelpFileExitWindow.GetText());
    auto* bar = new wxMenuBar;
    bar->Append(menu, commissioning::texts::DeveloperMenu.GetText());
    SetMenuBar(bar);
}

void DeveloperFrame::CreateControls()
{
    // The panel is taller than the frame's size: the inner window scrolls it.
    inner_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE | wxVSCROLL | wxHSCROLL, "panel");
    inner_->SetScrollRate(kScrollStep, kScrollStep);
    inner_->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(inner_, 1, wxEXPAND, 0);
    SetSizer(frameSizer);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    // Without an inverter document panel_ stays null, which SetDocument checks for.
    if (InverterDocument* document = GetInverterDocument()) {
        panel_ = new DeveloperPanel(document, inner_, "panel");
        innerSizer->Add(panel_, 1, wxEXPAND | wxALL, kFramePanelBorder);
    }
    inner_->SetSizer(innerSizer);
    // FitInside sets only the virtual size from the sizer, which gives the scroll bars their
    // range.
    inner_->FitInside();
    Layout();
}

void DeveloperFrame::SetDocument(wxDocument* document)
{
    // The base class takes the document first, because the panel is given what GetInverterDocument
    // returns afterwards.
    InverterDocViewFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}

void DeveloperFrame::OnInternalIdle()
{
    // Cleared on the first idle pass and never set again.
    firstIdle_ = false;
    InverterDocViewFrame::OnInternalIdle();
}

void DeveloperFrame::OnExit(wxCommandEvent&)
{
    // Detaching first makes the panel remove its listener from the document while the document is
    // still there.
    SetDocument(nullptr);
    Close(false);
}
