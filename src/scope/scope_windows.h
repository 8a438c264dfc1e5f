#pragma once

class WindowMakers;

// Sets the keys of the oscilloscope diagram panes and menus.
void AddScopeWindows(WindowMakers& makers);
