/*
 * Finds or starts a window manager on the test display, probing over a fresh connection each time.
 */
#include "support/window_manager.h"

#include "support/wait_until.h"
#include "support/x11_properties.h"

#include <X11/Xlib.h>

namespace zktest {

using namespace std::chrono_literals;

bool WindowManagerRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const bool runs = HasWindowManager(display);
    XCloseDisplay(display);
    return runs;
}

WindowManager::WindowManager()
{
    // started_ stays empty here, so a manager that was already running outlives this object.
    if (WindowManagerRuns()) {
        ready_ = true;
        return;
    }
    // No session manager: the test display has none to register with.
    started_ = std::make_unique<SpawnedProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
    // Running but not yet managing is normal just after the start, hence the polling.
    ready_ = started_->Running() && WaitUntil(WindowManagerRuns, 60s);
}

} // namespace zktest
