#pragma once

#include <cstdint>

namespace zkx {

// Identity of a parameter or value: the group in the upper 16 bits, the index
// in the lower. Group 2 holds the drive parameters, group 14 the panel (MMI)
// records.
using NativeID = uint32_t;

inline constexpr NativeID kParameterGroup = 2;
inline constexpr NativeID kMmiGroup = 14;

// Only the index's low 16 bits count: a larger index never spills into the group.
constexpr NativeID MakeNativeId(uint16_t group, uint32_t index)
{
    return static_cast<NativeID>(group) << 16 | (index & 0xFFFF);
}

constexpr uint16_t NativeIdGroup(NativeID id)
{
    return static_cast<uint16_t>(id >> 16);
}

// The id with the same index in the other group when it lies in the first.
constexpr NativeID ReplaceNativeIdGroup(NativeID id, uint16_t from, uint16_t to)
{
    return NativeIdGroup(id) == from ? MakeNativeId(to, id) : id;
}

// Group 16 mirrors the drive parameters of group 2 index for index.
constexpr NativeID ToParameterGroupId(NativeID id)
{
    return ReplaceNativeIdGroup(id, 16, kParameterGroup);
}

} // namespace zkx
