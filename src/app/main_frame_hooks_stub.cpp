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
void MainFrame::CreateScopePane() {}
void MainFrame::CreateInternalScopePane() {}
void MainFrame::ShowTaskBar() {}
void MainFrame::HideTaskBar() {}
void MainFrame::SetBatchOptions(const app::BatchOptions&) {}
void MainFrame::CloseDocumentWindows() {}
void MainFrame::ExecuteBatch() {}
