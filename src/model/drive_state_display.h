#pragma once

#include "zk/property/geometry.h"

#include <optional>
#include <string>

namespace zkx {

// What a drive-state field shows, decided without the toolkit; the window
// applies it. A background is given only while the drive is connected, or
// white for a state no row knows.
struct DriveStateDisplay {
    std::wstring text;
    std::optional<zk::Colour> background;
    // The letters' colour and the field's tool tip, where the family sets them.
    std::optional<zk::Colour> foreground;
    std::wstring toolTip;
    // No row of the colour table: the text is cleared on white.
    bool unknownState = false;
};

} // namespace zkx
