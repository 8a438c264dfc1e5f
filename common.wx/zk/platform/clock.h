#pragma once

#include <cstdint>

namespace zk {

// Both clocks count 100-ns ticks.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;

// UTC since 1601-01-01 00:00, the time-stamp form the program stores.
std::uint64_t WallClockTicks();

// Since an arbitrary point; never jumps, for measuring intervals.
std::uint64_t MonotonicTicks();

} // namespace zk
