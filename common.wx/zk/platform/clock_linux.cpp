/*
 * Reads the system's real-time and monotonic clocks as 100-ns ticks, shifting the real-time count
 * to start in 1601.
 */
#include "zk/platform/clock.h"

#include <time.h>

namespace zk {
namespace {

// Seconds from 1601-01-01 to 1970-01-01: 369 years, 89 of them leap years.
constexpr std::uint64_t kSecondsFrom1601To1970 = 11'644'473'600ULL;

// For example, 2 s and 500 ns give 20,000,000 + 5 = 20,000,005 ticks.
std::uint64_t Ticks(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 10'000'000ULL +
           static_cast<std::uint64_t>(now.tv_nsec) / 100U;
}

class OperatingSystemClock : public Clock {
public:
    std::uint64_t Monotonic() const override { return MonotonicTicks(); }
    std::uint64_t Wall() const override { return WallClockTicks(); }
};

} // namespace

const Clock& SystemClock()
{
    static const OperatingSystemClock clock;
    return clock;
}

std::uint64_t WallClockTicks()
{
    return Ticks(CLOCK_REALTIME) + kSecondsFrom1601To1970 * 10'000'000ULL;
}

std::uint64_t MonotonicTicks()
{
    return Ticks(CLOCK_MONOTONIC);
}

void SleepUntilMonotonic(std::uint64_t ticks)
{
    const timespec until{static_cast<time_t>(ticks / 10'000'000ULL), static_cast<long>(ticks % 10'000'000ULL * 100U)};
    // The deadline is absolute, so sleeping again after a signal has interrupted the call adds no
    // time to the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

} // namespace zk
