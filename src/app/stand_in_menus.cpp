#include "app/stand_in_menus.h"

#include "app/model_menus.h"

#include <wx/menu.h>

namespace {

using PaneMenu = app::MainMenuModel::PaneMenu;

wxMenu* MakeStandInMenu(wxMenu* menu, PaneMenu pane)
{
    if (menu == nullptr)
        menu = new wxMenu;
    AppendMenuItems(menu, app::MainMenuModel::MakePaneMenu(pane).items_);
    return menu;
}

} // namespace

wxMenu* OscilloscopeMenu::CreateMenu(wxMenu* menu)
{
    return MakeStandInMenu(menu, PaneMenu::kOscilloscope);
}

wxMenu* InternalOscilloscopeMenu::CreateMenu(wxMenu* menu)
{
    return MakeStandInMenu(menu, PaneMenu::kInternalOscilloscope);
}
