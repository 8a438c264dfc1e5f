/*
 * Checks AutoScale, the pointer's motion and the HSV conversion against worked values. The scale
 * tests compare complete MeterScale records, while the motion tests drive Tick in a loop and count
 * the calls to show that a move ends within kMaxTicks.
 */
#include "zk/controls/meter_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zk {
namespace {

TEST(MeterScale, AutoScaleFromLimitsAndHeight)
{
    struct Case {
        double lo, hi;
        int32_t height;
        MeterScale expected;
    };
    // "0." is 10 pixels wide in every case.
    const Case cases[] = {
        {0, 1500, 300, {false, 0, 1500, 100, 1, 5, 10, 2, 0}},
        {-20, 80, 300, {false, -80, 80, 2, 1, 0, 5, 10, 0}},
        {0, 1.5, 300, {false, 0, 1.5, 0.1, 1, 5, 10, 2, 1}},
        {0, 100, 200, {false, 0, 100, 1, 1, 5, 10, 20, 0}},
        {0, 100, 150, {false, 0, 100, 2, 1, 0, 5, 10, 0}},
        {0, 100, 50, {false, 0, 100, 5, 0, 1, 2, 10, 0}},
        {0, 100, 20, {false, 0, 100, 10, 0, 0, 1, 10, 0}},
        {-0.0035, 0, 300, {false, -0.004, 0, 0.0001, 1, 5, 10, 10, 3}},
    };
    // The four 0..100 rows differ only in height and reach each marker step in turn: heights 200,
    // 150, 50 and 20 give about 42, 32, 11 and 4 pixels per decade step, hence increments 1, 2, 5
    // and 10.
    for (const Case& c : cases) {
        const MeterScale s = AutoScale(c.lo, c.hi, c.height, 10);
        EXPECT_FALSE(s.empty) << c.lo << ".." << c.hi;
        // The ends are products of a power of ten and a factor such as 1.5, so they are compared
        // with a tolerance.
        EXPECT_NEAR(s.startValue, c.expected.startValue, 1e-12) << c.lo << ".." << c.hi << " h " << c.height;
        EXPECT_NEAR(s.endValue, c.expected.endValue, 1e-12) << c.lo << ".." << c.hi << " h " << c.height;
        EXPECT_NEAR(s.markerIncrement, c.expected.markerIncrement, 1e-12) << c.lo << ".." << c.hi << " h " << c.height;
        EXPECT_EQ(s.thinFactor, c.expected.thinFactor) << c.hi << " h " << c.height;
        EXPECT_EQ(s.mediumFactor, c.expected.mediumFactor) << c.hi << " h " << c.height;
        EXPECT_EQ(s.thickFactor, c.expected.thickFactor) << c.hi << " h " << c.height;
        EXPECT_EQ(s.textFactor, c.expected.textFactor) << c.hi << " h " << c.height;
        EXPECT_EQ(s.textPrecision, c.expected.textPrecision) << c.hi << " h " << c.height;
    }
}

TEST(MeterScale, LimitsWithoutASpanGiveTheEmptyScale)
{
    struct Case {
        double lo, hi;
    };
    // The later rows fail on size: 1.7e308 rounds up to 2e308, which overflows, and for 5e-323 a
    // tenth of the decade rounds to zero, leaving no marker step.
    const Case cases[] = {{0, 0}, {10, -10}, {NAN, 5}, {0, INFINITY}, {-INFINITY, 0}, {0, 1.7e308}, {5e-324, 0}, {0, 5e-323}};
    for (const Case& c : cases) {
        const MeterScale s = AutoScale(c.lo, c.hi, 300, 10);
        EXPECT_TRUE(s.empty) << c.lo << ".." << c.hi;
        EXPECT_EQ(s.startValue, 0.0);
        EXPECT_EQ(s.endValue, 0.0);
    }
}

TEST(MeterScale, PrecisionOfTinyScalesIsBounded)
{
    const MeterScale s = AutoScale(0, 1e-200, 300, 10);
    ASSERT_FALSE(s.empty);
    // Numbers this small would need some 200 decimals; the precision stops at its limit of 20.
    EXPECT_EQ(s.textPrecision, 20);
}

TEST(MeterMotion, PointerClosesFortyPercentEachTickAndComesToRest)
{
    MeterMotion motion;
    motion.SetSpan(100);
    motion.SetTarget(100);
    // The rest shrinks to 60 % each tick: 60, 36, 21.6, 12.96.
    const double expected[] = {40, 64, 78.4, 87.04};
    for (double e : expected) {
        EXPECT_FALSE(motion.Tick());
        EXPECT_NEAR(motion.GetCurrent(), e, 1e-9);
    }
    // Four ticks are already spent. The slack is 0.1, and 100 * 0.6^n first drops below it at the
    // 14th tick.
    int ticks = 4;
    while (!motion.Tick())
        ++ticks;
    // Exact equality holds because the last tick assigns the target instead of approaching it.
    EXPECT_EQ(motion.GetCurrent(), 100.0);
    EXPECT_LT(ticks, MeterMotion::kMaxTicks);
}

TEST(MeterMotion, EveryTargetComesToRest)
{
    struct Case {
        double from, target, span;
    };
    // From 50 to 0 with span 0 there is no slack, so only the tick limit ends the move. NaN and
    // infinity are taken at once, and the last row overflows the difference.
    const Case cases[] = {
        {100, 0, 100}, {0, -50, 100}, {0, 1e15, 0}, {50, 0, 0}, {0, NAN, 100}, {0, INFINITY, 100}, {-1e308, 1e308, 0},
    };
    for (const Case& c : cases) {
        MeterMotion motion;
        motion.SetSpan(c.span);
        // The current value has no setter, so the pointer is first driven to the starting point.
        motion.SetTarget(c.from);
        while (!motion.Tick()) {
        }
        motion.SetTarget(c.target);
        // Starts at one because the call that returns true ends the loop without being counted.
        int ticks = 1;
        while (!motion.Tick()) {
            ++ticks;
            ASSERT_LE(ticks, MeterMotion::kMaxTicks) << c.target;
        }
        if (std::isnan(c.target))
            EXPECT_TRUE(std::isnan(motion.GetCurrent()));
        else
            EXPECT_EQ(motion.GetCurrent(), c.target);
    }
}

TEST(MeterMotion, NanCurrentJumpsToTheTarget)
{
    MeterMotion motion;
    // A NaN target is taken over at once and leaves the current value NaN. Stepping from there
    // would stay NaN for good, so the next target has to be reached by a jump.
    motion.SetTarget(NAN);
    EXPECT_TRUE(motion.Tick());
    motion.SetTarget(42);
    EXPECT_TRUE(motion.Tick());
    EXPECT_EQ(motion.GetCurrent(), 42);
}

TEST(MakeColourFromHSV, Table)
{
    struct Case {
        double h, s, v;
        Colour expected;
    };
    // Hue 42 at saturation 0.25 lies 0.7 into the first sector: green is 0.925 * 255 = 235.9, cut
    // to 235. Hue 360 and a NaN hue give the red of hue 0, and -400 gives black.
    const Case cases[] = {
        {231, 0.1, 1, {229, 233, 255, 255}}, {42, 0.25, 1, {255, 235, 191, 255}}, {0, 0, 0.5, {127, 127, 127, 255}},
        {0, 1, 1, {255, 0, 0, 255}},         {120, 1, 1, {0, 255, 0, 255}},       {360, 1, 1, {255, 0, 0, 255}},
        {-400, 1, 1, {0, 0, 0, 255}},        {NAN, 1, 1, {255, 0, 0, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeColourFromHSV(c.h, c.s, c.v), c.expected) << c.h << "/" << c.s << "/" << c.v;
}

} // namespace
} // namespace zk
