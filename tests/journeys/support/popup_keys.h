#pragma once

// Menus and pop-ups as a person meets them through the keyboard on the test
// display: menus are opened by their mnemonics, and each key waits until
// the pop-up it needs shows.

#include "app/x11_windows.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zktest {

// The windows a person sees open: menus, cell editors and tool tips are
// top-level windows of their own, as the dialogs are.
std::vector<TestDisplay::WindowId> OpenPopups();
// Whether the pop-up is a tool tip, which shows wherever the pointer rests,
// whatever a key did.
bool IsToolTip(TestDisplay::WindowId popup);
// Presses the keys and waits until a pop-up shows that was not open before,
// other than a tool tip.
bool PressKeysForPopup(const std::string& keys, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Clicks at x, y of the window (a choice's field) and waits likewise.
bool ClickForPopup(TestDisplay::WindowId window, int x, int y,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Focuses the window, opens a menu ("alt+d") and chooses an item by its
// mnemonic ("o"), through submenus ("c", then "Return" for the first item of
// one without mnemonics): each key is pressed only once its menu shows, and
// the choice ends once its menus closed. An item still greyed leaves its menu
// open: the menus are closed and the item chosen again, for a minute and a
// half at most. A single key opens its menu and leaves it open.
bool ChooseMenuItem(TestDisplay::WindowId window, const std::vector<std::string>& keys);
// Chooses the item again until the window it opens shows, as a person does
// when a press went by or the item was still greyed: shows(wait) looks for
// that window for at most wait. The window, or 0 when it did not show within
// the limit.
TestDisplay::WindowId ChooseMenuItemUntil(
    TestDisplay::WindowId window, const std::vector<std::string>& keys,
    const std::function<TestDisplay::WindowId(std::chrono::milliseconds wait)>& shows,
    std::chrono::milliseconds limit);

} // namespace zktest
