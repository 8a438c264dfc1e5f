/*
 * Shows a drive's control sheet in a scrolling panel that fills the frame. The constructor builds
 * the menus and the status bar, then the sheet, and ends with UpdateFromDocument, which writes the
 * connection into that bar. The items made for the sheet are kept in items_: SetDocument hands
 * them on to another document, and the context menu remembers its target as an index into them.
 */
#include "panels/control/control_frame.h"

#include "documents/program_folders.h"
#include "shell/inverter_document.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_context_menu.h"
#include "feature_base/items/control_item_registry.h"
#include "panels/control/control_sheet_builder.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/res_text.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/display_fit.h"

#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(ControlFrame, InverterDocViewFrame);

namespace {

namespace control_frame_texts = zkx::texts::application;

zkx::ResTextMenu ControlMenuTitle(L"ControlFrame", L"File", L"&Control");
constexpr int kSheetScrollStep = 20;

} // namespace

ControlFrame::ControlFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                           const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle, name)
{
    zkx::SetAppIcon(this);
    // The bars come before the content so that the frame's size, taken in CreateContent, allows
    // for them. The position is restored before it too, because the sheet is fitted into the
    // display at the end.
    CreateMenusAndStatusBar();
    zkx::RestoreDialogPosition(this);
    CreateContent();
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(false); }, wxID_EXIT);
    Bind(wxEVT_CONTEXT_MENU, &ControlFrame::OnContextMenu, this);
    Bind(wxEVT_MENU, &ControlFrame::OnAddToSideBar, this, kAddItemToSideBarId);
    UpdateFromDocument();
}

ControlFrame::~ControlFrame()
{
    zkx::SaveWindowState(this);
}

void ControlFrame::CreateMenusAndStatusBar()
{
    auto* statusBar = new zkx::StatusBar(this);
    SetStatusBar(statusBar);
    // A document without a device port keeps this 0, as UpdateFromDocument sets the state only
    // when there is a port.
    statusBar->SetConnectionState(0);
    auto* menuBar = new wxMenuBar;
    auto* control = new wxMenu;
    control->Append(wxID_EXIT, control_frame_texts::FileExitWindow.GetText(),
                    control_frame_texts::HelpFileExitWindow.GetText());
    menuBar->Append(control, ControlMenuTitle.GetText());
    SetMenuBar(menuBar);
    wxArrayString manuals;
    ListManuals(manuals);
    SetManuals(manuals);
}

void ControlFrame::CreateContent()
{
    panel_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE | wxHSCROLL | wxVSCROLL, "panel");
    panel_->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel_, 1, wxEXPAND);
    InverterDocument* document = GetInverterDocument();
    wxFlexGridSizer* grid = BuildControlSheet(panel_, document, [&](wxSizer& column, zkx::NativeID id) {
        ControlItem* item = CreateControlItemForParameter(id, document, zk::PropertyMap(), panel_, wxID_ANY,
                                                          wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        // An id without an item leaves no gap in the column and no null in items_, whose entries
        // are used unchecked elsewhere.
        if (item == nullptr)
            return;
        column.Add(item, 0, wxEXPAND);
        items_.push_back(item);
    });
    panel_->SetSizer(grid);
    SetSizer(frameSizer);
    frameSizer->SetSizeHints(this);
    // Set only now, and the frame keeps the sheet's size as its least: a
    // scrolling panel asks for no room of its own.
    const wxSize sheet = GetSize();
    panel_->SetScrollRate(kSheetScrollStep, kSheetScrollStep);
    SetMinSize(sheet);
    zkx::FitSizeIntoDisplay(this, sheet);
    Layout();
}

void ControlFrame::UpdateFromDocument()
{
    InverterDocument* document = GetInverterDocument();
    if (document == nullptr)
        return;
    if (document->Core().Connection().HasDevicePort()) {
        // With a port the state is 2 while the link is connected and 1 while it is not.
        if (auto* statusBar = dynamic_cast<zkx::StatusBar*>(GetStatusBar()))
            statusBar->SetConnectionState(document->Core().Link().IsConnected() ? 2 : 1);
    }
    document->UpdateStatusBar(this);
}

void ControlFrame::SetDocument(wxDocument* document)
{
    // The base class goes first, since the loop reads the new document back from it. A null
    // document is passed on as well, which detaches the items.
    InverterDocViewFrame::SetDocument(document);
    for (ControlItem* item : items_)
        item->SetDocument(GetInverterDocument());
}

void ControlFrame::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    // A context menu opened from the keyboard carries no position, so the mouse pointer's place is
    // used.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    // The result is stored even on a miss, so that -1 replaces the target of an earlier click.
    contextIndex_ = FindControlItemAt(items_, panel_->ScreenToClient(screen));
    if (contextIndex_ < 0)
        return;
    ShowAddToSideBarMenu(this, *items_[static_cast<size_t>(contextIndex_)]);
}

void ControlFrame::OnAddToSideBar(wxCommandEvent&)
{
    // The command can arrive without a menu having been opened on an item, so the index is checked
    // again.
    if (contextIndex_ < 0 || static_cast<size_t>(contextIndex_) >= items_.size())
        return;
    PostItemToSideBar(this, *items_[static_cast<size_t>(contextIndex_)]);
}
