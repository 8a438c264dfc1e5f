#pragma once

#include "model/native_id.h"

namespace zkx {

// Drive numbers that several parts of the document core name.
inline constexpr NativeID kUserAccessStampId = 0xF0001;
inline constexpr NativeID kDeviceTypeTextId = 0x5000C;

} // namespace zkx
