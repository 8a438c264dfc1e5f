#pragma once

#include <cstddef>
#include <cstdint>

namespace ZIV {

// The addresses of the drive memory the services read and write, the
// selectors of its areas and the sizes of what lies there.
namespace ZivMemory {

inline constexpr uint8_t kReadSelector = 1;
inline constexpr uint8_t kWriteSelector = 0;
inline constexpr uint8_t kFlashSelector = 128;
inline constexpr uint8_t kScopeSelector = 64;
inline constexpr size_t kPageSize = 64;

inline constexpr uint32_t kMacAddress = 0x1000180;
inline constexpr size_t kMacPageSize = 8;
inline constexpr uint32_t kErrorCounters = 0x1007300;

inline constexpr uint32_t kNameLabels[4] = {0x1007C00, 0x1007C3F, 0x1007C76, 0x1007CAE};
inline constexpr size_t kNameLabelSizes[4] = {63, 55, 56, 63};
inline constexpr uint32_t kNameHeader = 0x1007CF0;
inline constexpr size_t kNameHeaderSize = 16;
inline constexpr uint32_t kDefaultName = 0x1007D20;
inline constexpr size_t kDefaultNameSize = 32;
inline constexpr size_t kDefaultNameTextSize = 29;

inline constexpr uint32_t kPulseMap = 0x100A740;
inline constexpr size_t kPulseMapPages = 34;

inline constexpr uint32_t kLutHeader = 0x100B000;
inline constexpr uint32_t kLutArea = 0x100B020;
inline constexpr uint32_t kLutBlocks = 0x100B028;
inline constexpr size_t kLutBlockSize = 32;
inline constexpr uint32_t kLutData100 = 0x100B128;
inline constexpr uint32_t kLutData400 = 0x100B528;
inline constexpr size_t kLutDataPages = 16;
inline constexpr size_t kLutWritePages = 36;

} // namespace ZivMemory

} // namespace ZIV
