#pragma once

// A person's keyboard on another program's window, played by xdotool: the
// window is given the focus first, so keys go where a person who clicked it
// would type.

#include "app/x11_windows.h"

#include <string>

namespace zktest {

// Key names as xdotool takes them, separated by blanks ("alt+d", "Return").
bool PressKeys(TestDisplay::WindowId window, const std::string& keys);
// Text typed character by character.
bool TypeText(TestDisplay::WindowId window, const std::string& text);

} // namespace zktest
