#pragma once

// A window manager on the test display, for tests that act as a person on a
// desktop does: windows get frames, focus and places from it, and a close
// request goes through it. One already running is kept; otherwise openbox is
// started and ended with this object.

#include "support/spawned_process.h"

#include <memory>

namespace zktest {

// Whether a window manager runs on the display DISPLAY names.
bool WindowManagerRuns();

class WindowManager {
public:
    WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether one runs on the display now.
    bool Ready() const { return ready_; }

private:
    std::unique_ptr<SpawnedProcess> started_;
    bool ready_ = false;
};

} // namespace zktest
