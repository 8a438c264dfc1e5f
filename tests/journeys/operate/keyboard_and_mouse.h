#pragma once

// A person's keyboard and mouse on the test display, played by xdotool:
// each action first gives the window the input focus, as the person's
// click on it would; places are relative to the window's top-left corner.

#include "app/x11_windows.h"

#include <string>

namespace zktest {

// Keys in xdotool's names, blank-separated: "alt+s", "Tab space".
bool PressKeys(TestDisplay::WindowId window, const std::string& keys);
bool TypeText(TestDisplay::WindowId window, const std::string& text);
bool ClickAt(TestDisplay::WindowId window, int x, int y);
// Sizes the window as a person dragging its corner would.
bool ResizeWindow(TestDisplay::WindowId window, int width, int height);

} // namespace zktest
