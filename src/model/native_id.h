#pragma once

#include <cstdint>

namespace zkx {

// Identity of a parameter or value: the group in the upper 16 bits, the index
// in the lower. Group 2 holds the drive parameters.
using NativeID = uint32_t;

inline constexpr NativeID kParameterGroup = 2;

constexpr NativeID MakeNativeId(uint16_t group, uint16_t index)
{
    return static_cast<NativeID>(group) << 16 | index;
}

constexpr uint16_t NativeIdGroup(NativeID id)
{
    return static_cast<uint16_t>(id >> 16);
}

} // namespace zkx
