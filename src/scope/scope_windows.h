#pragma once

class WindowMakers;

// Sets the keys of the oscilloscope diagram panes, menus, device-oscilloscope
// frames and the settings columns a scope pane docks.
void AddScopeWindows(WindowMakers& makers);
