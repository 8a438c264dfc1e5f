#pragma once

// The library results the Solvane fuzz targets draw from the input.

#include <cstdint>

namespace zkfuzz {

// Half of all results succeed; the others spread over the program's codes.
inline int32_t SolvaneResultOf(uint8_t byte)
{
    return byte < 128 ? 0 : (byte == 255 ? 4208 : 512 + byte - 128);
}

} // namespace zkfuzz
