#pragma once

#include "drives/dravik/link/ziv_buffer.h"

#include <cstdint>

namespace ZIV {

// One record of a run of flash writes: where it goes and its bytes.
struct FlashRecordWrite {
    uint32_t pageAddress = 0;
    ZivBuffer data;
    // A DravikFlashRecordsWrittenWxEvent follows this record's acknowledgement.
    bool reportWritten = false;
};

// The flash the drive's loader writes: end is one past its last byte.
struct FlashRange {
    uint32_t first = 0;
    uint32_t end = 0;
};

} // namespace ZIV
