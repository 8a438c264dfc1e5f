#pragma once

// What a person does with the keyboard and mouse in a window found by its
// title, through xdotool on the test display: the window gets the focus
// first, as a click on it would give.

#include "app/x11_windows.h"

#include <string>

namespace zktest {

// Key names as xdotool takes them ("alt+e", "Down", "Return"), pressed in turn.
bool PressKeys(TestDisplay::WindowId window, const std::string& keys);
bool TypeText(TestDisplay::WindowId window, const std::string& text);
// A left click at x, y from the window's top left corner.
bool ClickAt(TestDisplay::WindowId window, int x, int y);
// Sizes the window as a person dragging its corner would.
bool ResizeWindow(TestDisplay::WindowId window, int width, int height);

} // namespace zktest
