#pragma once

#include <cstddef>
#include <cstdint>

namespace zk {

// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR;
// "123456789" gives 0xBB3D. The drive's name records and the drive
// libraries' frames carry it.
uint16_t Crc16Arc(const uint8_t* bytes, size_t count, uint16_t crc = 0);

} // namespace zk
