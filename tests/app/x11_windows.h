#pragma once

// Finds and closes another process's top-level windows on the test display,
// as a window manager would. Xlib stays inside the source: its macros (None,
// Bool, Status) clash with other headers.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace zktest {

class TestDisplay {
public:
    using WindowId = unsigned long;

    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    // The first mapped top-level window titled exactly so, or 0 when none
    // appears within the time-out.
    WindowId WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);
    // The first whose title is wanted.
    WindowId WaitForWindowTitled(const std::function<bool(const std::string&)>& wanted,
                                 std::chrono::milliseconds timeout);

    // Every mapped top-level window whose title is wanted, now.
    std::vector<WindowId> WindowsTitled(const std::function<bool(const std::string&)>& wanted);

    // Asks the window to close the way the close button of a title bar does.
    void RequestClose(WindowId window);
    // Whether a window manager runs on the display.
    bool HasWindowManager();
    // Asks the window manager to raise the window and give it the focus, as
    // a click on it does; the window it shows as active, 0 for none.
    void RequestActivate(WindowId window);
    WindowId ActiveWindow();
    // Asks the window manager to maximise the window, as its frame's button
    // does; whether the manager shows it maximised now.
    void RequestMaximize(WindowId window);
    bool IsMaximized(WindowId window);

private:
    _XDisplay* display_;
};

} // namespace zktest
