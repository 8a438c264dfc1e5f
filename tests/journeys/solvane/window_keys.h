#pragma once

// A person's keyboard on the program's windows, through xdotool on the test
// display: keys go to the window found by its title, menus are opened by
// their mnemonics.

#include "app/x11_windows.h"

#include <chrono>
#include <string>
#include <vector>

namespace zktest {

// Gives the window the keyboard; false when xdotool failed.
bool Focus(TestDisplay::WindowId window);
// Presses the keys as xdotool names them ("alt+d", "Down Return") where the
// keyboard is now: an open menu or cell editor keeps it.
bool PressKeys(const std::string& keys);
// Types the text where the keyboard is, as a person would.
bool TypeText(const std::string& text);

// The windows a person sees open: menus, cell editors and tool tips are
// top-level windows of their own, as the dialogs are.
std::vector<TestDisplay::WindowId> OpenPopups();
// Presses the keys and waits until a pop-up shows that was not open before.
bool PressKeysForPopup(const std::string& keys, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Focuses the window, opens a menu ("alt+d") and chooses an item by its
// mnemonic ("o"), through submenus ("c", then "Return" for the first item of
// one without mnemonics): each key is pressed only once its menu shows.
bool ChooseMenuItem(TestDisplay::WindowId window, const std::vector<std::string>& keys);

} // namespace zktest
