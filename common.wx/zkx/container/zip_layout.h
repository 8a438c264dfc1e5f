#pragma once

// The parts of the ZIP layout that the container's reader and writer share.

#include <cstdint>

namespace zkx::zip {

inline constexpr uint32_t kLocalSignature = 0x04034b50;
inline constexpr uint32_t kCentralSignature = 0x02014b50;
inline constexpr uint32_t kEndRecordSignature = 0x06054b50;
inline constexpr uint16_t kStored = 0;
inline constexpr uint16_t kDeflated = 8;

} // namespace zkx::zip
