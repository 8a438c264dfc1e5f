#pragma once

#include "drives/dravik/link/ziv_memory_ids.h"
#include "drives/dravik/link/ziv_records.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ZIV {

// The result areas of the service operations beyond the records; the
// places in the drive's memory they come from are in ziv_memory_ids.h.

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

// The name the drive goes by when none of its own is valid.
inline constexpr const wchar_t* kZivDefaultHostName = L"halvet-dravik";

} // namespace ZIV
