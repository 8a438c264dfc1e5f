/*
 * Builds toolkit menus from the menu model. MakeMenu starts an empty menu and AppendMenuItems
 * fills it in model order, calling itself for the items of a submenu.
 */
#include "app/model_menus.h"

#include <wx/menu.h>

wxItemKind ToItemKind(app::MenuItemKind kind)
{
    switch (kind) {
    case app::MenuItemKind::kCheck: return wxITEM_CHECK;
    case app::MenuItemKind::kSeparator: return wxITEM_SEPARATOR;
    case app::MenuItemKind::kNormal:
    case app::MenuItemKind::kSubmenu: break;
    }
    return wxITEM_NORMAL;
}

void AppendMenuItems(wxMenu* menu, const std::vector<app::MenuItem>& items)
{
    for (const app::MenuItem& item : items) {
        wxMenuItem* added = nullptr;
        if (item.IsSeparator()) {
            // Goes on at once: added is still null here, and the enabled check below would use it.
            menu->AppendSeparator();
            continue;
        }
        if (item.kind_ == app::MenuItemKind::kSubmenu) {
            auto* submenu = new wxMenu;
            AppendMenuItems(submenu, item.submenu_);
            added = menu->Append(item.id_, wxString(item.GetText()), submenu, wxString(item.GetHelp()));
        } else {
            added = menu->Append(item.id_, wxString(item.GetText()), wxString(item.GetHelp()), ToItemKind(item.kind_));
        }
        if (!item.enabled_)
            added->Enable(false);
    }
}

wxMenu* MakeMenu(const app::Menu& menu)
{
    // The caller owns the result until a menu bar or parent menu takes it.
    auto* made = new wxMenu;
    AppendMenuItems(made, menu.items_);
    return made;
}
