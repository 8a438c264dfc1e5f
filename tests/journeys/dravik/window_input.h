#pragma once

// A person's keyboard and mouse on a window of the test display, through
// xdotool: the window is found by its title and gets the focus first, so
// keys reach it; mouse positions are relative to the window, never to the
// screen.

#include "app/x11_windows.h"

#include <string>

namespace zktest {

// Keys in xdotool's names, separated by blanks ("alt+d o", "ctrl+s").
void PressKeys(TestDisplay::WindowId window, const std::string& keys);
void TypeText(TestDisplay::WindowId window, const std::string& text);
void ClickAt(TestDisplay::WindowId window, int x, int y, int button = 1);
// Into whatever has the focus now, such as a cell's popup editor, which
// would close if its window were focused again.
void PressKeysInFocus(const std::string& keys);
void TypeTextInFocus(const std::string& text);

} // namespace zktest
