#pragma once

#include "model/drive_state_display.h"

#include <cstdint>
#include <functional>
#include <string>

namespace drives {

// The colours of the drive states, which a family's drive-state field and
// the multi-pump panel's status cells share. The state text comes from the
// family's templates; state 3 shows the text of state 7 while the speed is
// not 0.
zkx::DriveStateDisplay ComputeDriveStateDisplay(uint32_t state, bool connected, bool speedIsZero,
                                                const std::function<std::wstring(uint32_t)>& stateText);

} // namespace drives
