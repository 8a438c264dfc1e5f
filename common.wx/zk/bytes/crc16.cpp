/*
 * Computes the checksum bit by bit, low bit first, without a table; passing an earlier result as
 * `crc` continues it over the next piece.
 */
#include "zk/bytes/crc16.h"

namespace zk {

uint16_t Crc16Arc(const uint8_t* bytes, size_t count, uint16_t crc)
{
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>(crc >> 1 ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

} // namespace zk
