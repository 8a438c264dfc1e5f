#pragma once

#include "model/native_id.h"

namespace Solvane {

// The device name of the identification, which also keeps the settings of
// the drive's windows apart.
inline constexpr zkx::NativeID kDeviceNameId = 0x50020;
// The values a drive's first side bar shows.
inline constexpr zkx::NativeID kDefaultSideBarIds[] = {0x70101};

} // namespace Solvane
