// Frame operations whose subjects are not built yet: each does nothing
// until its own file takes it over.
#include "app/main_frame.h"

void MainFrame::UpdateMenus() {}
void MainFrame::UpdateDeviceCommands() {}
void MainFrame::ShowSelectionMenu() {}
void MainFrame::HideSelectionMenu() {}
void MainFrame::ShowAdministrationMenu() {}
void MainFrame::HideAdministrationMenu() {}
void MainFrame::ShowOscilloscopeMenu() {}
void MainFrame::HideOscilloscopeMenu() {}
void MainFrame::ShowInternalOscilloscopeMenu() {}
void MainFrame::HideInternalOscilloscopeMenu() {}
void MainFrame::ShowParameterMenu() {}
void MainFrame::HideParameterMenu() {}
void MainFrame::CreateToolBar() {}
void MainFrame::DestroyToolBar() {}
void MainFrame::ShowSideBar() {}
void MainFrame::HideSideBar() {}
void MainFrame::RefreshSideBarValues() {}
void MainFrame::ShowTaskBar() {}
void MainFrame::HideTaskBar() {}
