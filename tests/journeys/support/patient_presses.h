#pragma once

// Return in the toolkit's file dialog, pressed until the dialog is done with
// the typed path. The dialog looks the path up in the background, and a
// second Return cancels the lookup the first one began: on a busy machine a
// steady beat of presses can keep it from ever finishing. So each press
// waits twice as long as the one before for what it should bring.

#include <chrono>
#include <functional>

namespace zktest {

bool PressUntil(const std::function<bool()>& press, const std::function<bool()>& taken,
                std::chrono::milliseconds limit);

} // namespace zktest
