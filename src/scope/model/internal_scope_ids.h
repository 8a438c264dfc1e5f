#pragma once

#include "model/native_id.h"

namespace scope {

// The drive's state value: the recorder is polled only in 2, 3, 5 and 7.
inline constexpr zkx::NativeID kInternalScopeDriveStateId = 0x70058;
// The device name that prefixes a non-Dravik document's settings keys.
inline constexpr zkx::NativeID kInternalScopeDeviceNameId = 0x50020;

} // namespace scope
