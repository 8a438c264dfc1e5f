#pragma once

// A person's keyboard and mouse on a window of the test display, through
// xdotool: the window is found by its title and gets the focus first, as a
// click on it would give, so keys reach it; mouse positions are relative to
// the window, never to the screen. Each answers whether xdotool did it.

#include "app/x11_windows.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace zktest {

// Raises the window and gives it the keyboard focus, through the window
// manager where one runs: without one a window gets it only when asked.
bool FocusWindow(TestDisplay::WindowId window);
// Key names as xdotool takes them, pressed in turn ("alt+d o", "ctrl+s").
bool PressKeys(TestDisplay::WindowId window, const std::string& keys);
bool TypeText(TestDisplay::WindowId window, const std::string& text);
// A click at x, y from the window's top left corner.
bool ClickAt(TestDisplay::WindowId window, int x, int y, int button = 1);
// The pointer moved to x, y from the window's top left corner, no click.
bool MovePointer(TestDisplay::WindowId window, int x, int y);
// Sizes the window as a person dragging its corner would.
bool ResizeWindow(TestDisplay::WindowId window, int width, int height);
// Maximised by the window manager, as its frame's button does; whether it
// shows so in time.
bool MaximizeWindow(TestDisplay& display, TestDisplay::WindowId window);
// Places its top left corner on the screen as a window manager would.
bool MoveWindow(TestDisplay::WindowId window, int x, int y);

// Where a window is on the screen and how large, as the X server has it.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WindowPlace& place);
std::optional<WindowPlace> PlaceOf(TestDisplay::WindowId window);
// Into whatever has the focus now, such as a cell's popup editor, which
// would close if its window were focused again.
bool PressKeysInFocus(const std::string& keys);
// A grid's cell editor loses keys typed faster than a hand types: it
// takes a longer pause between them.
bool TypeTextInFocus(const std::string& text,
                     std::chrono::milliseconds pause = std::chrono::milliseconds(30));

} // namespace zktest
