/*
 * Computes the link checksum with the shared CRC-16/ARC routine and compares a given value against
 * it.
 */
#include "drives/dravik/link/ziv_crc.h"

#include "zk/bytes/crc16.h"

namespace ZIV {

uint16_t ZivCrc16(const uint8_t* bytes, size_t n)
{
    return zk::Crc16Arc(bytes, n);
}

bool ZivCrcMatches(const uint8_t* bytes, size_t n, uint16_t crc)
{
    return ZivCrc16(bytes, n) == crc;
}

} // namespace ZIV
