#pragma once

// The three numbers the drive-support library names a parameter (group 2)
// or actual value (group 6) by, split from the id by the rule of the drive's
// variant.

#include "model/native_id.h"

#include <cstdint>

namespace Solvane {

struct SolvaneParameterAddress {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// False for a drive id of neither variant; other groups than 2 and 6 give
// (0, 0, 0).
bool SplitSolvaneAddress(int32_t driveId, zkx::NativeID id, SolvaneParameterAddress& address);

} // namespace Solvane
