#pragma once

#include <cstdint>

namespace zk {

// Both clocks count 100-ns ticks.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;

// UTC since 1601-01-01 00:00, the time-stamp form the program stores.
std::uint64_t WallClockTicks();

// Since an arbitrary point; never jumps, for measuring intervals.
std::uint64_t MonotonicTicks();

// Returns once the monotonic clock has reached ticks (at once when it has).
void SleepUntilMonotonic(std::uint64_t ticks);

// Where a timer takes its time from, so that its owner can hand it a clock
// that moves only when a test says so. Safe to read from any thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t Monotonic() const = 0;
    virtual std::uint64_t Wall() const = 0;
};

// The two clocks above.
const Clock& SystemClock();

} // namespace zk
