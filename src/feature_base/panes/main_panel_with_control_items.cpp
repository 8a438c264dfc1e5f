/*
 * Keeps a pane's control items in one list, items_, which refreshing, changing the document and
 * the context menu all work on. Adding an item or changing the document also resets requests_. The
 * menu takes two steps: OnContextMenu stores the index of the item hit, and OnAddToSideBar later
 * reads it.
 */
#include "feature_base/panes/main_panel_with_control_items.h"

#include "shell/inverter_document.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_context_menu.h"
#include "feature_base/items/control_item_registry.h"

#include <wx/sizer.h>

// Creating the pane through its class information uses the default constructor, which leaves the
// pane without items.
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
    // The item is made as a child window of this pane, so items_ only points to it and must not
    // delete it.
    ControlItem* item = CreateControlItemForParameter(id, document_, zk::PropertyMap(), this, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (item == nullptr)
        return;
    // Proportion 0 keeps the item's size along the sizer; wxEXPAND fills it across.
    sizer->Add(item, 0, wxEXPAND, 0);
    items_.push_back(item);
    requests_.Reset();
}

void MainPanelWithControlItems::RefreshValues()
{
    // This return comes before firstRefresh_ is cleared, so a refresh without a document does not
    // use up the first one.
    if (document_ == nullptr)
        return;
    // A Solvane drive sends its actual values by itself once asked.
    if (document_->Core().Family().IsSolvane() && IsKindOf(wxClassInfo::FindClass("ActualValuesMainPanel")) &&
        !firstRefresh_)
        return;
    firstRefresh_ = false;
    requests_.Send(items_, document_->Core());
}

void MainPanelWithControlItems::SetDocument(InverterDocument* document)
{
    MainPanelWithGradient::SetDocument(document);
    for (ControlItem* item : items_)
        item->SetDocument(document);
    requests_.Reset();
}

void MainPanelWithControlItems::OnContextMenu(wxContextMenuEvent& event)
{
    // A menu opened from the keyboard carries wxDefaultPosition; the mouse position then takes its
    // place.
    wxPoint screen = event.GetPosition();
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    // Stored even when negative, so a click beside the items also drops the earlier choice.
    contextIndex_ = FindControlItemAt(items_, ScreenToClient(screen));
    if (contextIndex_ < 0)
        return;
    ShowAddToSideBarMenu(this, *items_[static_cast<size_t>(contextIndex_)]);
}

void MainPanelWithControlItems::OnAddToSideBar(wxCommandEvent&)
{
    // The sign is tested before the cast, as -1 would turn into a huge size_t.
    if (contextIndex_ < 0 || static_cast<size_t>(contextIndex_) >= items_.size())
        return;
    PostItemToSideBar(this, *items_[static_cast<size_t>(contextIndex_)]);
}
