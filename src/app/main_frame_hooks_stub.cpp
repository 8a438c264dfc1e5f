// Frame operations whose subjects are not built yet: each does nothing
// until its own file takes it over.
#include "app/main_frame.h"

void MainFrame::ShowTaskBar() {}
void MainFrame::HideTaskBar() {}
