#pragma once

// What the Solvane vector's tests share: value records written word by word
// and a clock that stands still for the test's life.

#include "drives/common/value_timestamps.h"
#include "drives/solvane/link/solvane_records.h"

#include <cstdint>

namespace soltest {

inline constexpr uint64_t kFixedNowMs = 1700000000123ull;

inline uint64_t FixedNow()
{
    return kFixedNowMs;
}

class FixedClockScope {
public:
    FixedClockScope() { drives::SetTimestampClock(&FixedNow); }
    ~FixedClockScope() { drives::SetTimestampClock(nullptr); }
    FixedClockScope(const FixedClockScope&) = delete;
    FixedClockScope& operator=(const FixedClockScope&) = delete;
};

inline Solvane::SolvaneValueRecord Words(int32_t w0, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0, int32_t w4 = 0,
                                         int32_t w5 = 0)
{
    return Solvane::SolvaneValueRecord{{w0, w1, w2, w3, w4, w5}};
}

} // namespace soltest
