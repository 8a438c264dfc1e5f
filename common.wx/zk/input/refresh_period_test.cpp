#include "zk/input/refresh_period.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zktest::kNaN;
using zktest::kInf;

TEST(RefreshPeriod, StaysWithinMinimumAndAMinute)
{
    const struct {
        double requested;
        double minimum;
        double period;
    } cases[] = {
        {0.5, 0.001, 0.5},
        {0.05, 0.2, 0.2},   // a stored period below the owner's minimum
        {kNaN, 0.2, 0.2},   // an empty or unreadable field
        {-3.0, 0.001, 0.001},
        {0.0, 0.0, 0.001},  // a minimum of 0 never starts a 0-ms timer
        {0.0, -1.0, 0.001},
        {0.0, kNaN, 0.001},
        {1e300, 0.001, 60.0},
        {kInf, 0.001, 60.0},
        {-kInf, 0.001, 0.001},
        {5.0, 100.0, 60.0}, // a minimum beyond the ceiling still gives a minute
    };
    for (const auto& c : cases)
        EXPECT_EQ(zk::ClampRefreshPeriod(c.requested, c.minimum), c.period)
            << c.requested << " with minimum " << c.minimum;
}

TEST(RefreshPeriod, MillisecondsDropTheFraction)
{
    const struct {
        double seconds;
        int ms;
    } cases[] = {
        {0.5, 500}, {0.0015, 1}, {0.2, 200}, {1.9999, 1999}, {60.0, 60000}, {0.0, 1}, {kNaN, 1}, {1e12, 60000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zk::RefreshPeriodMilliseconds(c.seconds), c.ms) << c.seconds;
}

} // namespace
