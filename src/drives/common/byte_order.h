/*
 * Reads and writes 16-bit, 32-bit and float values byte by byte, so neither the host's byte order
 * nor the pointer's alignment matters. The caller provides two bytes for a word and four for the
 * others.
 */
#pragma once

#include <bit>
#include <cstdint>

namespace drives {

// The drive keeps words little-endian and floats as IEEE single precision,
// whatever the host's order.

inline uint16_t LoadWord(const uint8_t* p)
{
    // The bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t LoadDword(const uint8_t* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more stays clear of an int's
    // sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline float LoadFloat(const uint8_t* p)
{
    return std::bit_cast<float>(LoadDword(p));
}

inline void StoreWord(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreDword(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void StoreFloat(uint8_t* p, float value)
{
    StoreDword(p, std::bit_cast<uint32_t>(value));
}

} // namespace drives
