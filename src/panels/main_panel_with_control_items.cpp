/*
 * Keeps a panel's list of control items and passes refreshes and document changes on to them.
 * Items enter through AddControlItem only if the document holds their parameter. A right click
 * looks up the item under the pointer and remembers its index; the menu command later reads the id
 * through that index and posts it to the outermost window.
 */
#include "panels/main_panel_with_control_items.h"

#include "documents/ui/inverter_document.h"
#include "panels/control_item.h"
#include "panels/control_item_registry.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/widgets/command_posts.h"
#include "zkx/widgets/popup_menu.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelWithControlItems, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(MainPanelWithControlItems, MainPanelWithGradient)
    EVT_CONTEXT_MENU(MainPanelWithControlItems::OnContextMenu)
    EVT_MENU(MainPanelWithControlItems::kAddToSideBarId, MainPanelWithControlItems::OnAddToSideBar)
wxEND_EVENT_TABLE()

MainPanelWithControlItems::MainPanelWithControlItems() = default;

MainPanelWithControlItems::MainPanelWithControlItems(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                                     const wxPoint& pos, const wxSize& size, long style,
                                                     const wxString& name)
    : MainPanelWithGradient(document, parent, id, 1, pos, size, style, name)
{
}

void MainPanelWithControlItems::AddControlItem(wxSizer* sizer, zkx::NativeID id)
{
    ControlItem* item = CreateControlItemForParameter(id, document_, zk::PropertyMap(), this, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    // A missing parameter leaves neither a space in the sizer nor an entry in the list, so items_
    // never holds null here.
    if (item == nullptr)
        return;
    sizer->Add(item, 0, wxEXPAND, 0);
    // The list keeps plain pointers; the items are child windows and are destroyed along with the
    // panel.
    items_.push_back(item);
}

void MainPanelWithControlItems::RefreshValues()
{
    if (document_ == nullptr)
        return;
    // A Solvane drive sends its actual values by itself once asked.
    if (document_->Core().IsSolvane() && IsKindOf(wxClassInfo::FindClass("ActualValuesMainPanel")) &&
        !firstRefresh_)
        return;
    // Cleared only after the test above, so the first pass always asks the items. Other drives and
    // other panels go on asking at each call.
    firstRefresh_ = false;
    for (ControlItem* item : items_)
        item->RequestValue();
}

void MainPanelWithControlItems::SetDocument(InverterDocument* document)
{
    MainPanelWithGradient::SetDocument(document);
    // Each item keeps its own document pointer and listener registration, so changing the panel's
    // document alone would leave them on the old one.
    for (ControlItem* item : items_)
        item->SetDocument(document);
}

void MainPanelWithControlItems::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    // A menu opened from the keyboard carries no position, so the mouse pointer decides which item
    // is meant.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    const wxPoint at = ScreenToClient(screen);
    // Reset first, so a click beside the items does not leave the previous target selected for a
    // later command.
    contextIndex_ = -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        // An item's rectangle is relative to this panel, which is why the point was converted to
        // client coordinates.
        if (items_[i]->GetRect().Contains(at)) {
            contextIndex_ = static_cast<int>(i);
            break;
        }
    }
    if (contextIndex_ < 0)
        return;
    ShowAddToSideBarMenu(this, *items_[static_cast<size_t>(contextIndex_)], kAddToSideBarId);
}

void MainPanelWithControlItems::OnAddToSideBar(wxCommandEvent&)
{
    // Checked again because the command arrives as an event of its own, apart from the search that
    // set the index.
    if (contextIndex_ < 0 || static_cast<size_t>(contextIndex_) >= items_.size())
        return;
    // The command takes a signed number: an id above 2147483647 turns negative but keeps the same
    // 32 bits.
    const auto id = static_cast<std::int32_t>(
        items_[static_cast<size_t>(contextIndex_)]->GetProperties().GetULong(L"valueid", 0));
    wxWindow* outermost = this;
    while (outermost->GetParent() != nullptr)
        outermost = outermost->GetParent();
    PostAddToSideBarCommand(outermost, id);
}

void ShowAddToSideBarMenu(wxWindow* owner, ControlItem& target, int commandId)
{
    // Drawn before the menu opens, so the user sees which item it applies to. The inner block
    // destroys the menu before the target's feedback is cleared.
    target.DrawSelectionFrame();
    {
        namespace menu_texts = zkx::texts::context_menu;
        zkx::PopupMenu menu(owner);
        menu.Append(commandId, menu_texts::Add2Sidebar.GetText(), menu_texts::Add2SidebarHelp.GetText());
        menu.Popup();
    }
    target.ClearFeedback();
}
