#pragma once

// The four records a Solvane drive answers in its 44-byte areas, decoded
// little-endian whatever the host's order. Only the words listed are read.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Solvane {

inline constexpr size_t kSolvaneAreaSize = 44;
using SolvaneArea = std::span<const uint8_t, kSolvaneAreaSize>;

// One parameter (group 2) or actual value (group 6): w0 raw value, w1 upper
// and w2 lower limit (raw), w3 decimal places, w4 and w5 further data.
struct SolvaneValueRecord {
    int32_t w[6] = {};
};

// The drive information: i0 to i10.
struct SolvaneInfoRecord {
    uint16_t i[11] = {};
};

// The drive state: s0 state, s1 fault number, s2 inputs, s3 outputs, s8
// speed (raw); s4 to s7 are not read.
struct SolvaneStatusRecord {
    int32_t s[9] = {};
};

// The drive variables d0 to d10; d5 to d8 are not read.
struct SolvaneVariablesRecord {
    int32_t d[11] = {};
};

SolvaneValueRecord DecodeSolvaneValueRecord(SolvaneArea area);
SolvaneInfoRecord DecodeSolvaneInfoRecord(SolvaneArea area);
SolvaneStatusRecord DecodeSolvaneStatusRecord(SolvaneArea area);
SolvaneVariablesRecord DecodeSolvaneVariablesRecord(SolvaneArea area);

} // namespace Solvane
