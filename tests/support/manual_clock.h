#pragma once

// A clock for tests of timers: it stands still until the test moves it, so
// a time-out can be reached without sleeping.

#include "zk/platform/clock.h"

#include <atomic>
#include <cstdint>

namespace zktest {

class ManualClock : public zk::Clock {
public:
    // 2020-01-01 00:00 UTC on the wall clock, any start on the other.
    static constexpr std::uint64_t kStartWall = 132'223'104'000'000'000ULL;

    std::uint64_t Monotonic() const override { return monotonic_.load(); }
    std::uint64_t Wall() const override { return wall_.load(); }

    // Both clocks move on together.
    void AdvanceMs(std::uint64_t milliseconds)
    {
        const std::uint64_t ticks = milliseconds * zk::kTicksPerMillisecond;
        monotonic_ += ticks;
        wall_ += ticks;
    }
    // The wall clock alone jumps, as when the system time is set.
    void SetWall(std::uint64_t ticks) { wall_ = ticks; }

private:
    std::atomic<std::uint64_t> monotonic_{1'000 * zk::kTicksPerMillisecond};
    std::atomic<std::uint64_t> wall_{kStartWall};
};

} // namespace zktest
