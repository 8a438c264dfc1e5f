#pragma once

#include "model/native_id.h"

namespace Solvane {

// The device name of the identification, which also keeps the settings of
// the drive's windows apart.
inline constexpr zkx::NativeID kDeviceNameId = 0x50020;

} // namespace Solvane
