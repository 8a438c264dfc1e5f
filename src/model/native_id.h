#pragma once

#include <cstdint>

namespace zkx {

// Identity of a parameter or value: the group in the upper 16 bits, the index
// in the lower.
using NativeID = uint32_t;

// The groups that every family numbers alike or that the family-free layers
// name; a family's header names its groups of its own.
// The documents' pseudo ids (document_notification_ids.h); a drive answers
// one of them, its drive id.
inline constexpr NativeID kPseudoIdGroup = 1;
inline constexpr NativeID kParameterGroup = 2;
inline constexpr NativeID kInputGroup = 3;
inline constexpr NativeID kIdentificationGroup = 5;
inline constexpr NativeID kActualValueGroup = 6;
// Integer actual values, among them the drive state and its words.
inline constexpr NativeID kIntegerValueGroup = 7;
inline constexpr NativeID kOutputGroup = 8;
// The control values: setpoints, on/off commands and stimulations.
inline constexpr NativeID kControlGroup = 13;
// The operating-panel (MMI) records.
inline constexpr NativeID kMmiGroup = 14;
// The second data set: index i stands for drive parameter i.
inline constexpr NativeID kSecondDataSetGroup = 16;
// Parameters the program keeps on the PC side.
inline constexpr NativeID kPcParameterGroup = 17;
inline constexpr NativeID kProfinetNameGroup = 22;
inline constexpr NativeID kLutHeaderGroup = 24;
inline constexpr NativeID kLutDataGroup = 25;
inline constexpr NativeID kPulseMapGroup = 28;
// The device utilisation records; a drive with IoT data keeps them.
inline constexpr NativeID kUtilisationGroup = 30;
inline constexpr NativeID kSimulationGroup = 34;
// Signed integer values; newer drives report two actual values here.
inline constexpr NativeID kSignedValueGroup = 36;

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
    return ReplaceNativeIdGroup(id, kSecondDataSetGroup, kParameterGroup);
}

} // namespace zkx
