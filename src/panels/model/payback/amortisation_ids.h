#pragma once

#include "model/native_id.h"

#include <array>

namespace zkx {

// The values the payback add-on puts in the main window's side bar, in order.
inline constexpr std::array<NativeID, 8> kAmortisationSideBarIds = {
    0xD005B, 0x110006, 0x110007, 0x110001, 0x110002, 0x110003, 0x110004, 0x110034,
};

} // namespace zkx
