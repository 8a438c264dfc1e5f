/*
 * Implements a fixed-size transfer buffer in which a length byte says how much of the data area
 * counts. The indexed accessors turn an index into a byte offset and check it against both the
 * array and the length before they touch the data. The length therefore has to be set, by the
 * caller or by a transfer, before they are used.
 */
#include "drives/dravik/link/ziv_buffer.h"

#include "drives/common/byte_order.h"

#include <algorithm>
#include <iterator>
#include <cstring>

namespace ZIV {

void ZivBuffer::Clear()
{
    length = 0;
    std::fill(std::begin(data), std::end(data), uint8_t{0});
}

void ZivBuffer::Assign(const ZivBuffer& other)
{
    length = other.length;
    std::copy(std::begin(other.data), std::end(other.data), data);
}

bool ZivBuffer::Equals(const ZivBuffer& other) const
{
    // The length byte can say up to 255, so the comparison is cut to the 250 bytes that exist.
    const size_t n = std::min<size_t>(length, kDataSize);
    return length == other.length && std::equal(data, data + n, other.data);
}

int ZivBuffer::CopyIn(const void* source, size_t n)
{
    if (!source || n > kDataSize)
        return kZivLengthMismatch;
    std::memcpy(data, source, n);
    return kZivOk;
}

int ZivBuffer::CopyOut(void* target, size_t n) const
{
    if (!target || length < n)
        return kZivLengthMismatch;
    std::memcpy(target, data, n);
    return kZivOk;
}

uint16_t ZivBuffer::GetWord(size_t i) const
{
    // Testing the index first also keeps 2 * i + 2 from wrapping around for a huge index.
    if (i > 124 || length < 2 * i + 2)
        return 0;
    return drives::LoadWord(data + 2 * i);
}

bool ZivBuffer::HasDword(size_t i) const
{
    // Index 62 would need bytes 248 to 251, past the end of the array.
    return i <= 61 && length >= 4 * i + 4;
}

uint32_t ZivBuffer::GetDword(size_t i) const
{
    return HasDword(i) ? drives::LoadDword(data + 4 * i) : 0;
}

float ZivBuffer::GetFloat(size_t i, float defaultValue) const
{
    return HasDword(i) ? drives::LoadFloat(data + 4 * i) : defaultValue;
}

bool ZivBuffer::SetFloat(size_t i, float value)
{
    if (!HasDword(i))
        return false;
    drives::StoreFloat(data + 4 * i, value);
    return true;
}

bool ZivBuffer::SetDword0(uint32_t value)
{
    if (length < 4)
        return false;
    drives::StoreDword(data, value);
    return true;
}

} // namespace ZIV
