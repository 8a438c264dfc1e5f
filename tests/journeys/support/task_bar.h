#pragma once

// The main window's task bar entries found by their drawing, so a journey
// clicks the entry it means wherever the bar's layout puts it.

#include "app/x11_pixels.h"
#include "support/test_display.h"

#include <optional>

namespace zktest {

// The middle row of the task bar's entry at index (the first is 0), looked
// for in the window's column x; none while the bar does not show that many.
std::optional<int> TaskEntryMiddle(const WindowImage& image, int x, int index);
// How many entries the main window's task bar shows.
int TaskEntryCount(const WindowImage& image);
// Clicks the main window's entry at index once it shows; false when it
// never does.
bool ClickTaskEntry(TestDisplay::WindowId window, int index);

} // namespace zktest
