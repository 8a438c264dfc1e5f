#pragma once

// Helpers that drive real windows the way a person would: pump events until
// something shows, click, type, answer a modal dialog, take a screenshot.

#include <chrono>
#include <functional>
#include <string>

class wxDialog;
class wxString;
class wxWindow;

namespace zktest {

using namespace std::chrono_literals;

// Runs pending events until done() holds or the time is up; answers done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);

// Runs events for the given time.
void Pump(std::chrono::milliseconds duration);

// Waits until the window is on screen, then moves the mouse to its centre
// and clicks; false when it never showed.
bool Click(wxWindow* window);

// Gives the window the focus and types the text as key presses.
bool Type(wxWindow* window, const wxString& text);

// Shows the dialog modally and runs action once it is on screen. A guard
// ends the dialog with wxID_ABORT after the time-out so a test never hangs.
int ShowModalAndRun(wxDialog& dialog, const std::function<void()>& action,
                    std::chrono::milliseconds timeout = 10s);

// Writes a PNG of the whole test display; false when it could not.
bool TakeScreenshot(const std::string& path);

} // namespace zktest
