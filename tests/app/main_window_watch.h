#pragma once

// What a person watching the program's windows on the test display sees and
// does: which window is the main window of COM3, whether the drive is ready
// in its status bar, which boxes are open, and closing main windows with the
// save question answered.

#include "app/x11_pixels.h"
#include "app/x11_windows.h"

#include <functional>
#include <string>
#include <vector>

namespace zktest {

// A main window's title ends with the program's version; boxes end with its name.
bool IsMainWindow(const std::string& title);
bool IsPortWindow(const std::string& title);

bool LampShows(TestDisplay::WindowId window, Rgb colour);

// Clicks in every visible box whose title matches, at the x the shell
// expression gives from its left edge (WIDTH is the box's), on its button row.
void ClickInBoxes(TestDisplay& display, const std::string& titlePattern, const std::string& x);

// The drive's document holds what its read brought: a person closing the
// window discards it, the middle button of the save question.
void DiscardOnClose(TestDisplay& display);

// Asks the window to close until closed() holds: a close asked for while a
// modal window of the program is open (the first read's transfer window, a
// question) goes by, so it is asked again, as a person clicks again.
bool RequestCloseUntil(TestDisplay& display, TestDisplay::WindowId window, const std::function<bool()>& closed);

// Closes the main windows one after the other, discarding what the drives'
// documents hold: a close asked for while another window's question is open
// would be lost.
bool CloseMainWindows(TestDisplay& display);

bool NoDataTransfer(TestDisplay& display);

// Ready, read and connected: the green lamp and the drive's state, which
// the window asks for once a second, in the status bar.
bool ShowsReadyDrive(TestDisplay& display, TestDisplay::WindowId window);

// The titles of the open windows that are neither a main window nor the
// transfer window: the boxes a person would have to answer.
std::vector<std::string> BoxTitles(TestDisplay& display);

} // namespace zktest
