/*
 * Turns the parameter ids of a filter group into a scrolling column of control items and links a
 * right click on an item to the side bar. Construction builds the items, then settles name and
 * title, then restores the position. Later the context menu handler stores the index of the item
 * it hit, and the menu command handler reads that index to post the item's id. The items are child
 * windows of the scrolled panel, which destroys them; the vector merely refers to them.
 */
#include "panels/parameter_dialog/parameter_dialog.h"

#include "shell/inverter_document.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/widgets/command_posts.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/popup_menu.h"

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(ParameterDialog, wxDialog);

namespace {

constexpr int kParameterDialogBorder = 10;
constexpr int kItemScrollStep = 20;
// The list's own ids that reach the dialog and mean nothing here.
constexpr int kSwallowedFirstId = 6050;
constexpr int kSwallowedSecondId = 6051;

} // namespace

// The id, position, size and style arguments are ignored. The fixed style has no resize border, so
// the size worked out from the content stays.
ParameterDialog::ParameterDialog(InverterDocument* document, int filterGroup, wxWindow* parent, wxWindowID,
                                 const wxString& title, const wxPoint&, const wxSize&, long, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name),
      document_(document), filterGroup_(filterGroup)
{
    zkx::SetAppIcon(this);
    CreateContents();
    // "frame" is the default name and so marks a caller that chose none. The renaming has to come
    // before the title is built and before the position is restored, since both use the name.
    if (GetName() == "frame" && document_ != nullptr)
        SetName(document_->Core().Ids().GetFilterGroupName(filterGroup_));
    if (title.empty()) {
        const wxString documentTitle = document_ != nullptr ? document_->GetTitle() : wxString();
        SetTitle(documentTitle + " - " + GetName() + " : " + zk::CurrentAppServices().GetDisplayName());
    }
    // The place is restored first and the fit follows, because a position saved low on the screen
    // could push the bottom of a tall dialog off it.
    zkx::RestoreDialogPosition(this);
    zkx::FitSizeIntoDisplay(this, GetSize());
    Bind(wxEVT_CONTEXT_MENU, &ParameterDialog::OnContextMenu, this);
    Bind(wxEVT_MENU, &ParameterDialog::OnAddToSideBar, this, kAddToSideBarId);
    // A handler that does not call Skip() marks the event as handled, so the search for a handler
    // ends here.
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kSwallowedFirstId);
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kSwallowedSecondId);
}

ParameterDialog::~ParameterDialog()
{
    // This has to happen here: once the wxDialog destructor runs, the window and its geometry are
    // gone.
    zkx::SaveWindowState(this);
}

void ParameterDialog::CreateContents()
{
    itemPanel_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxBORDER_NONE | wxVSCROLL | wxHSCROLL, "panel");
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(itemPanel_, 1, wxEXPAND | wxALL, kParameterDialogBorder);
    auto* column = new wxBoxSizer(wxVERTICAL);
    itemPanel_->SetSizer(column);
    if (document_ != nullptr) {
        ids_ = document_->Core().Ids().GetParameterIds(filterGroup_, false, 0);
        for (const zkx::NativeID id : ids_) {
            zk::PropertyMap attributes;
            attributes.SetString(panels::ControlItemAttributeNames::kLayout,
                                 std::wstring(panels::kSideBarLayout));
            ControlItem* item = CreateControlItemForParameter(id, document_, attributes, itemPanel_, wxID_ANY,
                                                              wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
            // Skipping these keeps items_ free of null pointers, which FindItemAt relies on. An
            // index into items_ therefore need not match one into ids_.
            if (item == nullptr)
                continue;
            column->Add(item, 0, wxEXPAND);
            items_.push_back(item);
        }
    }
    SetSizer(main);
    // A large group would run off the screen: the dialog stops at its edge
    // and the items scroll, with room for the scroll bar beside them.
    wxSize wanted = ClientToWindowSize(main->GetMinSize());
    // The untrimmed height is compared here, before the fit below cuts it to the display. The
    // extra width keeps the vertical bar from covering part of the items.
    if (wanted.y > zkx::WorkAreaOf(*this).height)
        wanted.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // The rate is set after measuring: with a scroll rate, wxScrolledWindow stops reporting its
    // content's full size as its best size, and the dialog would come out too small.
    itemPanel_->SetScrollRate(kItemScrollStep, kItemScrollStep);
    zkx::FitSizeIntoDisplay(this, wanted);
    Layout();
}

int ParameterDialog::FindItemAt(const wxPoint& clientPoint) const
{
    // Item rectangles are relative to the panel and move with it when it scrolls, so going through
    // screen coordinates is enough and no scroll offset is added.
    const wxPoint inPanel = itemPanel_->ScreenToClient(ClientToScreen(clientPoint));
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->GetRect().Contains(inPanel))
            return static_cast<int>(i);
    }
    return -1;
}

void ParameterDialog::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    // A menu opened from the keyboard carries no position, so the mouse position stands in.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    // Kept in a member because the menu's choice arrives in a separate handler. A miss stores -1,
    // which makes that handler do nothing.
    contextIndex_ = FindItemAt(ScreenToClient(screen));
    if (contextIndex_ < 0)
        return;
    namespace menu_texts = zkx::texts::context_menu;
    zkx::PopupMenu menu(this);
    menu.Append(kAddToSideBarId, menu_texts::Add2Sidebar.GetText(), menu_texts::Add2SidebarHelp.GetText());
    menu.Popup();
}

void ParameterDialog::OnAddToSideBar(wxCommandEvent&)
{
    if (contextIndex_ < 0 || static_cast<size_t>(contextIndex_) >= items_.size())
        return;
    const auto id = static_cast<std::int32_t>(items_[static_cast<size_t>(contextIndex_)]->GetProperties().GetULong(
        panels::ControlItemAttributeNames::kValueId, 0));
    // The id travels in decimal inside the command text: 0x20002 arrives as "add2sidebar(131074)".
    PostAddToSideBarCommand(zkx::FindOutermostTopLevel(this), id);
}
