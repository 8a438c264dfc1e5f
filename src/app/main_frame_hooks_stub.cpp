// Frame operations whose subjects are not built yet: each does nothing
// until its own file takes it over.
#include "app/main_frame.h"

void MainFrame::ShowSideBar() {}
void MainFrame::HideSideBar() {}
void MainFrame::RefreshSideBarValues() {}
void MainFrame::ShowTaskBar() {}
void MainFrame::HideTaskBar() {}
