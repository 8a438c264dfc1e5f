#pragma once

// The data part of the value and parameter-set replies: the bytes of the
// table, page or record read, the id they answer and the read's result.
// Numbers arrive in the data area in the program's own byte order, texts as
// NUL-terminated wide characters.

#include "model/native_id.h"

#include <cstddef>
#include <cstdint>

namespace ZIV {

struct ZivValueBuffer {
    static constexpr size_t kDataSize = 2344;

    uint8_t data[kDataSize] = {};
    zkx::NativeID id = 0;
    int32_t result = 1;
    // The record layout that some table reads report (1 to 3); 0 when unset.
    uint16_t layout = 0;

    // Copies n bytes to offset; false, nothing copied, when they do not fit.
    bool Store(size_t offset, const void* bytes, size_t n);
};

} // namespace ZIV
