#pragma once

class WindowMakers;

// Sets the makers of the parameter windows.
void AddParameterWindows(WindowMakers& makers);
