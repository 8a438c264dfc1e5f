#pragma once

#include "drives/dravik/link/ziv_records.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ZIV {

// The result areas of the service operations beyond the records, and the
// places in the drive's memory they come from.

// Error counters: 64 16-bit words from two pages.
using ZivErrorCounters = std::array<uint16_t, 64>;
// The four utilisation tables side by side.
using ZivUtilisationArea = ZivArea<208>;
using ZivMd5Digest = std::array<uint8_t, 16>;
using ZivStimulationInputs = std::array<uint8_t, 24>;
using ZivStimulationOutputs = std::array<uint8_t, 12>;

// How a parameter or panel record write treats the drive's own record.
enum ZivWriteMode : int {
    // Only the two values change.
    kZivWriteValues = 0,
    // The values and the access levels, for two-text parameters also their
    // texts and limits.
    kZivWriteLevels = 1,
    // The caller's record as it is.
    kZivWriteWhole = 2,
};

// Results of the service operations that the primitives never give.
enum ZivServiceResult : int {
    kZivVerifyMismatch = 9,
    kZivUnknownUtilisationId = 8,
    kZivUnsupportedWriteMode = 49,
};

// number-check: home. The addresses of the drive memory the services read
// and write.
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

// The name the drive goes by when none of its own is valid.
inline constexpr const wchar_t* kZivDefaultHostName = L"halvet-dravik";

} // namespace ZIV
