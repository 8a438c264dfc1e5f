#pragma once

// A person's keyboard and mouse on the test display, played by xdotool
// through the X test extension, so the program sees real key presses and
// clicks. Positions are relative to a window found by its title.

#include "app/x11_windows.h"

#include <optional>
#include <string>

namespace zktest {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Runs "xdotool ARGUMENTS"; whether it succeeded.
bool Xdotool(const std::string& arguments);

std::optional<WindowGeometry> GeometryOf(TestDisplay::WindowId window);

// Raises the window and gives it the keyboard focus. Keys go where the
// focus is, so a popup the program opened keeps them until it closes.
bool FocusWindow(TestDisplay::WindowId window);

// Presses the keys in turn, each in xdotool's names ("alt+f", "Tab").
bool PressKeys(const std::string& keys);

bool TypeText(const std::string& text);

// Moves the pointer to (x, y) inside the window.
bool PointAt(TestDisplay::WindowId window, int x, int y);

// Clicks the button at (x, y) inside the window.
bool ClickAt(TestDisplay::WindowId window, int x, int y, int button = 1);

} // namespace zktest
