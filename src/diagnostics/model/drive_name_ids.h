#pragma once

// The drive values the name dialogs read and write.

#include "model/native_id.h"

namespace diagnostics {

// The PROFINET station name, property "value".
inline constexpr zkx::NativeID kProfinetNameId = 0x160001;
// The Bluetooth name, property "usr_name" (its "value" is not the name).
inline constexpr zkx::NativeID kBluetoothNameId = 0x200BD;

} // namespace diagnostics
