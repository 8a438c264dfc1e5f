#pragma once

#include <cstddef>
#include <cstdint>

namespace ZIV {

// The checksum of the drive's name labels and default-name record.
uint16_t ZivCrc16(const uint8_t* bytes, size_t n);
bool ZivCrcMatches(const uint8_t* bytes, size_t n, uint16_t crc);

} // namespace ZIV
