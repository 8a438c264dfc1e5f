/*
 * Checks ChooseIdleStep against a table of poll times placed around one fixed moment.
 */
#include "model/inverter_com_thread.h"

#include "zk/platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(InverterComThreadTest, IdleStepWaitsUntilThePollIsDue)
{
    constexpr std::uint64_t ms = zk::kTicksPerMillisecond;
    // Far enough from zero that now - 5 * ms does not wrap.
    constexpr std::uint64_t now = 1'000'000 * ms;
    // The rows cover a stopped scope, where even an overdue poll is ignored, rounding up (15 ms
    // less one tick still waits 15), the cap (80 ms becomes 50) and polls due now or overdue.
    struct Case {
        bool running;
        std::uint64_t nextPoll;
        bool pollNow;
        std::uint32_t waitMs;
    } const cases[] = {
        {false, UINT64_MAX, false, 50},
        {false, now - ms, false, 50},
        {true, UINT64_MAX, false, 50},
        {true, now + 35 * ms, false, 35},
        {true, now + 15 * ms, false, 15},
        {true, now + 15 * ms - 1, false, 15},
        {true, now + 1, false, 1},
        {true, now + 80 * ms, false, 50},
        {true, now, true, 0},
        {true, now - 5 * ms, true, 0},
    };
    for (const Case& c : cases) {
        const IdleStep step = ChooseIdleStep(c.running, now, c.nextPoll);
        EXPECT_EQ(step.pollNow, c.pollNow) << c.running << " " << c.nextPoll;
        EXPECT_EQ(step.waitMs, c.waitMs) << c.running << " " << c.nextPoll;
    }
}

} // namespace
