/*
 * Checks the tick clocks against the standard library, a real sleep and each other, and then timer
 * logic against a clock moved by hand. Where real clocks are compared, the reference is read
 * first, so the later reading is expected to be equal or larger. The timer slack test runs its
 * change in a separate thread and compares the main thread's value before and after.
 */
#include "zk/platform/clock.h"
#include "zk/platform/timer_slack.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zk {
namespace {

TEST(Clock, WallClockCountsFrom1601AndAgreesWithTheSystemClock)
{
    // 1970-01-01 in ticks since 1601-01-01.
    constexpr std::uint64_t kUnixEpoch = 116'444'736'000'000'000ULL;
    const auto since1970 = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // One microsecond is ten ticks. The cast to microseconds rounds down, so expected can't exceed
    // the true time it was read at.
    const std::uint64_t expected = kUnixEpoch + static_cast<std::uint64_t>(since1970.count()) * 10U;
    const std::uint64_t ticks = WallClockTicks();
    EXPECT_GE(ticks, expected);
    // Allows one second between the two readings, enough for a busy machine yet far below any
    // error in the epoch.
    EXPECT_LT(ticks - expected, 1000 * kTicksPerMillisecond);
}

TEST(Clock, MonotonicClockAdvancesInHundredNanosecondTicks)
{
    const std::uint64_t before = MonotonicTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint64_t elapsed = MonotonicTicks() - before;
    EXPECT_GE(elapsed, 20 * kTicksPerMillisecond);
}

TEST(Clock, TheSystemClockReadsTheOperatingSystemsClocks)
{
    const Clock& clock = SystemClock();
    const std::uint64_t monotonic = MonotonicTicks();
    EXPECT_GE(clock.Monotonic(), monotonic);
    const std::uint64_t wall = WallClockTicks();
    EXPECT_GE(clock.Wall(), wall);
}

// What a timer that takes a clock looks like to its test.
bool Expired(const Clock& clock, std::uint64_t start, std::uint64_t timeoutMs)
{
    return clock.Monotonic() - start >= timeoutMs * kTicksPerMillisecond;
}

// Exact timers are the calling thread's alone, and 1 ns, not the 0 that
// would bring the default back.
TEST(Clock, ExactTimersAreTheCallingThreadsOwn)
{
    const unsigned long before = TimerSlackNs();
    unsigned long inThread = 0;
    std::thread([&] {
        UseExactTimers();
        inThread = TimerSlackNs();
    }).join();
    EXPECT_EQ(inThread, 1u);
    EXPECT_EQ(TimerSlackNs(), before);
}

TEST(Clock, AManualClockMovesOnlyWhenTold)
{
    zktest::ManualClock clock;
    const std::uint64_t start = clock.Monotonic();
    EXPECT_FALSE(Expired(clock, start, 500));
    clock.AdvanceMs(499);
    // The limit itself counts as expired: 499 ms is still short of 500, and one more makes it
    // equal.
    EXPECT_FALSE(Expired(clock, start, 500));
    clock.AdvanceMs(1);
    EXPECT_TRUE(Expired(clock, start, 500));
    EXPECT_EQ(clock.Wall(), zktest::ManualClock::kStartWall + 500 * kTicksPerMillisecond);

    clock.SetWall(0);
    EXPECT_EQ(clock.Wall(), 0u);
    EXPECT_EQ(clock.Monotonic() - start, 500 * kTicksPerMillisecond) << "a wall-clock jump moves no timer";
}

} // namespace
} // namespace zk
