/*
 * Copies bytes into the fixed reply area, with a size check that cannot wrap around.
 */
#include "drives/dravik/link/ziv_value_buffer.h"

#include <cstring>

namespace ZIV {

bool ZivValueBuffer::Store(size_t offset, const void* bytes, size_t n)
{
    if (offset > kDataSize || n > kDataSize - offset)
        return false;
    std::memcpy(data + offset, bytes, n);
    return true;
}

} // namespace ZIV
