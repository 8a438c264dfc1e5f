#pragma once

class WindowMakers;

// Sets the main window's panes and the scope panes' control panels.
void AddAppPaneWindows(WindowMakers& makers);
