#pragma once

// The ids the Solvane thread treats apart when it reads and records values.

#include "drives/solvane/solvane_value_ids.h"

namespace Solvane {

// Value requests outside these bounds are not read.
inline constexpr zkx::NativeID kSolvaneLowestReadId = 0x10000;
inline constexpr zkx::NativeID kSolvaneHighestReadId = 0x17FFFF;
// The drive id, the one id of group 1 the library reads.
inline constexpr zkx::NativeID kSolvaneDriveIdValueId = 0x10002;
// The drive-state values a recording takes from their own status word are
// the state's own ids (kSolvaneFaultNumberId, kSolvaneDriveSpeedId).

} // namespace Solvane
