#pragma once

class WindowMakers;

// Sets the keys of the oscilloscope windows and menus.
void AddScopeWindows(WindowMakers& makers);
