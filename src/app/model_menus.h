#pragma once

#include "app/model/main_menu_model.h"

#include <wx/defs.h>

class wxMenu;

// The toolkit menus of the menu model's items, texts in the current language.
wxItemKind ToItemKind(app::MenuItemKind kind);
void AppendMenuItems(wxMenu* menu, const std::vector<app::MenuItem>& items);
wxMenu* MakeMenu(const app::Menu& menu);
