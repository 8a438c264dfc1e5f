/*
 * Builds the parts that diagnostic frames and panes have in common and keeps the status bar in
 * step with the document. A derived frame calls the Create functions while it sets itself up;
 * afterwards the Show functions read the document's core and write to the status bar, and they do
 * nothing while the bar or the document is missing. Geometry is restored on request and saved in
 * the destructor. Exit takes the document away before the frame closes, so code that runs during
 * closing must cope with having none.
 */
#include "diagnostics/tool_window.h"

#include "documents/program_folders.h"
#include "shell/inverter_document.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/display_fit.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

// Abstract for wxWidgets' class information: both can be recognised at run time but not created by
// name.
wxIMPLEMENT_ABSTRACT_CLASS(DiagnosticsToolFrame, InverterDocViewFrame);
wxIMPLEMENT_ABSTRACT_CLASS(DiagnosticsToolPane, MainPanelWithGradient);

namespace {

constexpr int kPaneMargin = 40;
constexpr int kContentBorder = 2;
constexpr int kInnerPanelBorder = 10;
constexpr int kInnerScrollStep = 20;

} // namespace

// The manuals menu receives the frame itself, whose base is complete by then. The menus and the
// status bar are left to the derived class, which has to ask for them.
DiagnosticsToolFrame::DiagnosticsToolFrame(wxDocument* document, wxView* view, wxWindow* parent,
                                           const wxString& title, const wxString& name, int manualsId,
                                           int firstManualId, long style)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, name)
    , manuals_(*this, manualsId, firstManualId)
{
    zkx::SetAppIcon(this);
    Bind(wxEVT_MENU, &DiagnosticsToolFrame::OnExit, this, kExitId);
}

DiagnosticsToolFrame::~DiagnosticsToolFrame()
{
    // Saved in this body because the window still exists here; the base destructors that follow
    // take it down.
    zkx::SaveWindowState(this);
}

// True when the document's connection has a device port, whether or not the link is up at the
// moment.
bool DiagnosticsToolFrame::HasDrive() const
{
    const InverterDocument* document = GetInverterDocument();
    return document != nullptr && document->Core().Connection().HasDevicePort();
}

void DiagnosticsToolFrame::CreateFrameStatusBar()
{
    statusBar_ = new zkx::StatusBar(this);
    SetStatusBar(statusBar_);
    // State 0 stays for a file; with a drive, ShowLinkState replaces it by 1 or 2 at once.
    statusBar_->SetConnectionState(0);
    if (!HasDrive())
        return;
    ShowLinkState();
    // The returned control is not needed, but the call must come before ShowDriveState, which only
    // looks the field up and writes nothing when it finds none.
    statusBar_->GetFieldTextCtrl(kDriveStateFieldId);
    ShowDriveState();
}

// The menu bar takes ownership of the caller's menu and the frame that of the bar, so the caller
// must not delete either. Exit is appended, so the caller's own items have to be in the menu
// already.
void DiagnosticsToolFrame::CreateExitMenu(wxMenu* first, const wxString& title)
{
    namespace app_texts = zkx::texts::application;
    first->Append(kExitId, app_texts::FileExitWindow.GetText(), app_texts::HelpFileExitWindow.GetText());
    auto* bar = new wxMenuBar;
    bar->Append(first, title);
    SetMenuBar(bar);
}

void DiagnosticsToolFrame::CreateFrameMenus(wxMenu* first, const wxString& title)
{
    // Must come first: it installs a new menu bar, and a Help menu added before that would be left
    // on the old one.
    CreateExitMenu(first, title);
    wxArrayString manuals;
    ListManuals(manuals);
    manuals_.Set(manuals);
}

void DiagnosticsToolFrame::ShowDriveState()
{
    if (!HasDrive() || statusBar_ == nullptr)
        return;
    if (wxTextCtrl* field = statusBar_->FindFieldTextCtrl(kDriveStateFieldId))
        GetInverterDocument()->ShowDeviceState(field);
}

void DiagnosticsToolFrame::ShowLinkState()
{
    if (!HasDrive() || statusBar_ == nullptr)
        return;
    // 2 means connected, 1 a drive whose link is down.
    statusBar_->SetConnectionState(GetInverterDocument()->Core().Link().IsConnected() ? 2 : 1);
}

void DiagnosticsToolFrame::ShowCycleEnd()
{
    const InverterDocument* document = GetInverterDocument();
    if (document != nullptr && document->Core().Link().IsConnected() && statusBar_ != nullptr)
        statusBar_->SignalActivity();
}

void DiagnosticsToolFrame::CreateInnerPanel(const std::function<wxWindow*(wxPanel* inner)>& makeContent,
                                            InnerPanel kind)
{
    wxScrolledWindow* scrolled = nullptr;
    wxPanel* inner = nullptr;
    // Both pointers name the same window; for a fixed panel scrolled stays null, which later tells
    // the kinds apart.
    if (kind == InnerPanel::kScrolled)
        inner = scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                wxTAB_TRAVERSAL | wxBORDER_NONE | wxHSCROLL | wxVSCROLL, "panel");
    else
        inner = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    inner->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(inner, 1, wxEXPAND, 0);
    SetSizer(frameSizer);
    if (wxWindow* content = makeContent(inner)) {
        auto* innerSizer = new wxBoxSizer(wxVERTICAL);
        innerSizer->Add(content, 1, wxEXPAND | wxALL, kInnerPanelBorder);
        inner->SetSizer(innerSizer);
    }
    // Has to follow the content: the hints are worked out from the sizers' minimum size, which
    // would otherwise be that of an empty panel.
    frameSizer->SetSizeHints(this);
    // Set only now: a scrolling panel asks for no room of its own.
    if (scrolled != nullptr)
        scrolled->SetScrollRate(kInnerScrollStep, kInnerScrollStep);
    Layout();
}

// The given size is set first so that the kept geometry can override it; the other order would
// discard what was kept. A restored 800 by 600 then becomes a request for 800 by 601.
void DiagnosticsToolFrame::RestoreGeometry(const wxSize& size)
{
    SetSize(size);
    zkx::RestoreWindowState(this);
    const wxSize restored = GetSize();
    // A size kept from a larger screen stops at this one's edge.
    zkx::FitSizeIntoDisplay(this, wxSize(restored.x, restored.y + 1));
}

void DiagnosticsToolFrame::OnExit(wxCommandEvent&)
{
    // Detached before Close, so that the closing frame no longer works on the document.
    // Close(false) still lets a close handler veto.
    SetDocument(nullptr);
    Close(false);
}

DiagnosticsToolPane::DiagnosticsToolPane(InverterDocument* document, wxWindow* parent, const wxString& name,
                                         int32_t scrolled)
    : MainPanelWithGradient(document, parent, wxID_ANY, scrolled, wxDefaultPosition, wxDefaultSize, 0, name)
{
}

void DiagnosticsToolPane::CreatePaneContent(const wxString& title, wxWindow* content)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxWindow* label = CreateTitleLabel(this, title);
    // Measured on the label, so the gap below the title grows with the title's font.
    const int lineHeight = label->GetTextExtent("M").y;
    column->AddSpacer(kPaneMargin);
    column->Add(label, 0, wxLEFT | wxRIGHT, kPaneMargin);
    column->AddSpacer(lineHeight);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (content != nullptr)
        row->Add(content, 1, wxEXPAND | wxALL, kContentBorder);
    column->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaneMargin);
    // The inherited pointer gets the row and not the column, so anything added through it lands
    // beside the content, below the title. The content starts 42 pixels from the left edge: 40 of
    // margin and 2 of border.
    contentSizer_ = row;
    column->SetSizeHints(this);
    SetSizer(column);
    Layout();
}
