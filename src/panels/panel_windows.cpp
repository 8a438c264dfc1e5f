#include "panels/panel_windows.h"

void AddPanelWindows(WindowMakers&)
{
}
