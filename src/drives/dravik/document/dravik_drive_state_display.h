#pragma once

#include "zk/property/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace dravik {

// What a drive-state field shows, decided without the toolkit; the window
// applies it. A background is given only while the drive is connected, or
// white for a state no row knows.
struct DriveStateDisplay {
    std::wstring text;
    std::optional<zk::Colour> background;
    // No row of the colour table: the text is cleared on white.
    bool unknownState = false;
};

// The state text comes from the family's templates; state 3 shows the text
// of state 7 while the speed is not 0.
DriveStateDisplay ComputeDriveStateDisplay(uint32_t state, bool connected, bool speedIsZero,
                                           const std::function<std::wstring(uint32_t)>& stateText);

} // namespace dravik
