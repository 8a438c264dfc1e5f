#pragma once

#include <cstdint>

namespace zkx {

// How far a read of the drive has come, for the status bar's gauge; a
// range below 1 shows no gauge. Attached to the document it reads.
struct ReadProgress {
    int32_t position = 0;
    int32_t range = 0;
};

} // namespace zkx
