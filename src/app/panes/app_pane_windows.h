#pragma once

class WindowMakers;

// Sets the main window's panes, the scope panes' control panels and the
// schematic dialog.
void AddAppPaneWindows(WindowMakers& makers);
