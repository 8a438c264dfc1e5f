/*
 * Finds the control item under a point, runs the side bar menu for it and posts its value id.
 */
#include "feature_base/items/control_item_context_menu.h"

#include "feature_base/items/control_item.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/widgets/command_posts.h"
#include "zkx/widgets/popup_menu.h"

#include <cstdint>

int FindControlItemAt(const std::vector<ControlItem*>& items, const wxPoint& at)
{
    // Where items overlap, the one with the lowest index wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->GetRect().Contains(at))
            return static_cast<int>(i);
    return -1;
}

void ShowAddToSideBarMenu(wxWindow* owner, ControlItem& item)
{
    // The frame has to be drawn before Popup, which blocks until the menu closes.
    item.DrawSelectionFrame();
    {
        namespace menu_texts = zkx::texts::context_menu;
        zkx::PopupMenu menu(owner);
        menu.Append(kAddItemToSideBarId, menu_texts::Add2Sidebar.GetText(), menu_texts::Add2SidebarHelp.GetText());
        menu.Popup();
    }
    item.ClearFeedback();
}

void PostItemToSideBar(wxWindow* from, const ControlItem& item)
{
    // An item without "valueid" posts 0.
    const auto id = static_cast<std::int32_t>(item.GetProperties().GetULong(L"valueid", 0));
    PostAddToSideBarCommand(zkx::FindOutermostTopLevel(from), id);
}
