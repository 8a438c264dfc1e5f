#pragma once

#include "model/drive_state_display.h"

#include <cstdint>
#include <functional>
#include <string>

namespace dravik {

// The state text comes from the family's templates; state 3 shows the text
// of state 7 while the speed is not 0.
zkx::DriveStateDisplay ComputeDriveStateDisplay(uint32_t state, bool connected, bool speedIsZero,
                                           const std::function<std::wstring(uint32_t)>& stateText);

} // namespace dravik
