#pragma once

// The ids the Solvane thread treats apart when it reads and records values.

#include "model/native_id.h"

namespace Solvane {

// Value requests outside these bounds are not read.
inline constexpr zkx::NativeID kSolvaneLowestReadId = 0x10000;
inline constexpr zkx::NativeID kSolvaneHighestReadId = 0x17FFFF;
// The drive id, the one id of group 1 the library reads.
inline constexpr zkx::NativeID kSolvaneDriveIdValueId = 0x10002;
// Drive-state values a recording takes from their own status word.
inline constexpr zkx::NativeID kSolvaneFaultNumberId = 0x70077;
inline constexpr zkx::NativeID kSolvaneSpeedId = 0x70101;

} // namespace Solvane
