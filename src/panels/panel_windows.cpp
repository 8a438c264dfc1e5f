#include "panels/panel_windows.h"

#include "panels/control_item_types.h"

void AddPanelWindows(WindowMakers&)
{
    RegisterControlItemTypes();
}
