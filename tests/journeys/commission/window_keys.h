#pragma once

// A person's keyboard and mouse on another program's window, played by
// xdotool: the window is given the focus first, so keys go where a person
// who clicked it would type. Coordinates are relative to the window.

#include "app/x11_windows.h"

#include <string>

namespace zktest {

// Key names as xdotool takes them, separated by blanks ("alt+d", "Return").
bool PressKeys(TestDisplay::WindowId window, const std::string& keys);
// Text typed character by character.
bool TypeText(TestDisplay::WindowId window, const std::string& text);
bool ClickAt(TestDisplay::WindowId window, int x, int y);
// A click at the distances from the window's right and bottom edges: where
// a dialog's button row stays whatever the window's size.
bool ClickFromBottomRight(TestDisplay::WindowId window, int fromRight, int fromBottom);

} // namespace zktest
