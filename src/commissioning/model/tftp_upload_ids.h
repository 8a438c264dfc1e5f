#pragma once

#include "model/native_id.h"

namespace commissioning {

// The drive's state of a firmware upload over TFTP, in the value's low byte.
inline constexpr zkx::NativeID kTftpStateId = 0x1400E2;

} // namespace commissioning
