/*
 * Pins down the setpoint arithmetic with tables of inputs and expected results, most of them on
 * one range with a band from -5 to 5. The slider is tested in both directions separately, because
 * the two mappings are not exact inverses at the band's ends. Keys are tested together with
 * SetSetpoint, the way a step becomes a legal setpoint; a range without a band and the width of
 * the tolerances have tests of their own.
 */
#include "panels/model/value_items/setpoint_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using panels::SetpointKey;
using panels::SetpointLimits;
using panels::SetpointRange;

constexpr double kSetpointNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSetpointInfinity = std::numeric_limits<double>::infinity();

// L = -100, Nn = -5, Np = 5, H = 100 on a 200-pixel slider: zero zone 1000.
SetpointRange BandRange(int width = 200)
{
    return SetpointRange(SetpointLimits{-100.0, -5.0, 5.0, 100.0}, width);
}

TEST(SetpointRange, SetSetpointRoundsToADecimalAndSkipsTheBand)
{
    const SetpointRange range = BandRange();
    // The rows near 0 show that rounding comes first: 0.04 rounds to 0 and stays there, 0.05
    // rounds to 0.1 and is moved to 5. On the negative side -0.05 still rounds up to 0, and -0.06
    // is the first to reach -5. Infinities and 1e308, which overflows when multiplied by 10, end
    // at the outer limits.
    const struct {
        double asked;
        double written;
    } rows[] = {
        {3, 5},      {-2, -5},     {150, 100}, {-250, -100}, {7.25, 7.3}, {-0.04, 0},   {0.04, 0},
        {0.05, 5},   {-0.05, 0},   {-0.06, -5}, {52.5, 52.5}, {5, 5},      {-5, -5},     {100, 100},
        {kSetpointInfinity, 100}, {-kSetpointInfinity, -100}, {1e308, 100},
    };
    for (const auto& row : rows) {
        const std::optional<double> v = range.SetSetpoint(row.asked);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(v.has_value()) << row.asked;
        EXPECT_DOUBLE_EQ(*v, row.written) << row.asked;
    }
    EXPECT_FALSE(range.SetSetpoint(kSetpointNaN).has_value()) << "an empty field asks for nothing";
}

TEST(SetpointRange, ZeroZoneCoversAboutTwentyPixels)
{
    // At 150 pixels both divisions truncate. At 1 pixel the half width exceeds the slider's own
    // end, so every position lies in the zero zone.
    const struct {
        int width;
        int halfWidth;
    } rows[] = {{200, 1000}, {400, 500}, {150, 1333}, {1, 200000}, {0, 0}, {-5, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(BandRange(row.width).GetZeroZoneHalfWidth(), row.halfWidth) << row.width;
}

TEST(SetpointRange, SliderPositionsMapBothSegmentsAroundTheZeroZone)
{
    const SetpointRange range = BandRange();
    // 999 is the last position inside the zone and 1000 the first that asks for 5. 5500 lies
    // midway between 1000 and 10000, hence midway between 5 and 100. Positions beyond the ends are
    // clamped first.
    const struct {
        int position;
        double value;
    } rows[] = {
        {0, 0},      {999, 0},       {-999, 0},      {1000, 5},       {-1000, -5},  {10000, 100},
        {-10000, -100}, {5500, 52.5}, {20000, 100}, {-20000, -100},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(range.SliderPositionToValue(row.position), row.value) << row.position;
}

TEST(SetpointRange, ValuesInTheBandSitAtTheCentre)
{
    const SetpointRange range = BandRange();
    // The band's ends sit at 0 and not at 1000, although position 1000 asks for 5. A finite value
    // beyond the limits goes to the slider's end, but an infinite one goes to the centre.
    const struct {
        double value;
        int position;
    } rows[] = {
        {5, 0},      {-5, 0},       {2, 0},       {0, 0},        {52.5, 5500}, {100, 10000},
        {-100, -10000}, {-52.5, -5500}, {250, 10000}, {-250, -10000}, {kSetpointNaN, 0},  {kSetpointInfinity, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(range.ValueToSliderPosition(row.value), row.position) << row.value;
}

TEST(SetpointRange, LimitsOutOfOrderOrNotFiniteKeepTheSliderAtTheCentre)
{
    // The first four rows each break one link of the order low, negativeMin, 0, positiveMin, high;
    // the others each make one limit NaN or infinite.
    const SetpointLimits rows[] = {
        {10, 0, 0, 100},  {-100, 5, 5, 100},   {-100, -5, -1, 100}, {-100, -5, 50, 10},
        {kSetpointNaN, -5, 5, 100}, {-100, -5, 5, kSetpointInfinity}, {-kSetpointInfinity, -5, 5, 100}, {-100, kSetpointNaN, 5, 100},
    };
    for (const SetpointLimits& limits : rows) {
        const SetpointRange range(limits, 200);
        EXPECT_FALSE(range.IsInOrder());
        for (double value : {-100.0, -50.0, 0.0, 20.0, 50.0, 100.0})
            EXPECT_EQ(range.ValueToSliderPosition(value), 0) << limits.low << " " << value;
        // With ordered limits these positions would ask for the ends of the segments, so 0 here
        // shows that the order is checked first.
        for (int position : {-10000, -1000, 1000, 10000})
            EXPECT_EQ(range.SliderPositionToValue(position), 0.0) << limits.low << " " << position;
    }
    // The field still clamps with finite limits out of order...
    EXPECT_EQ(SetpointRange({10, 0, 0, 100}, 200).SetSetpoint(-3), 10.0);
    // ...but limits that are not numbers leave 0 as the only safe setpoint.
    EXPECT_EQ(SetpointRange({kSetpointNaN, -5, 5, 100}, 200).SetSetpoint(-50), 0.0);
    // One infinite limit is enough, even though 50 lies far below it.
    EXPECT_EQ(SetpointRange({-100, -5, 5, kSetpointInfinity}, 200).SetSetpoint(50), 0.0);
}

TEST(SetpointRange, KeysStepWithoutSkippingZeroOrTheBand)
{
    const SetpointRange range = BandRange();
    // From 0 a step of 0.1 jumps to the band's far end at 5. Steps of 25 from 20 and from -20
    // would land on the other side of 0, yet stop at the near end of the band. From 7 a step of 5
    // would land at 2 and stops at 5 as well.
    const struct {
        SetpointKey key;
        bool ctrl;
        bool shift;
        double from;
        double asked;
    } rows[] = {
        {SetpointKey::kHome, false, false, 20, -100},
        {SetpointKey::kEnd, false, false, -20, 100},
        {SetpointKey::kZero, false, false, 20, 0},
        {SetpointKey::kFive, false, false, 20, 50},
        {SetpointKey::kFive, false, false, -20, -50},
        {SetpointKey::kFive, false, false, 0, 50},
        {SetpointKey::kRight, false, false, 0, 5},
        {SetpointKey::kLeft, false, false, 0, -5},
        {SetpointKey::kLeft, false, false, 5, 0},
        {SetpointKey::kRight, false, false, -5, 0},
        {SetpointKey::kPageUp, false, true, 90, 100},
        {SetpointKey::kLeft, true, false, 10, 9.5},
        {SetpointKey::kRight, false, false, 10, 10.1},
        {SetpointKey::kUp, false, false, 10, 10.5},
        {SetpointKey::kDown, false, false, 10, 9.5},
        {SetpointKey::kPageUp, false, false, 10, 11},
        {SetpointKey::kPageDown, false, false, 10, 9},
        {SetpointKey::kPageDown, true, true, 20, 5},
        {SetpointKey::kPageUp, true, true, -20, -5},
        {SetpointKey::kPageDown, false, true, -95, -100},
        {SetpointKey::kPageUp, true, false, 98, 100},
        {SetpointKey::kDown, false, true, 7, 5},
        {SetpointKey::kUp, false, true, -7, -5},
    };
    for (const auto& row : rows) {
        // ValueForKey alone may return a sum with binary rounding error; SetSetpoint brings it to
        // one decimal, as for 10 + 0.1.
        const std::optional<double> v =
            range.SetSetpoint(range.ValueForKey(row.key, row.ctrl, row.shift, row.from));
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, row.asked) << static_cast<int>(row.key) << " ctrl " << row.ctrl << " shift "
                                        << row.shift << " from " << row.from;
    }
}

TEST(SetpointRange, WithoutABandStepsCrossZeroAndStopThere)
{
    // With both inner limits at 0 there is no band to stop at, so 0 is the only stop between the
    // outer limits: -0.3 + 1 gives 0, not 0.7.
    const SetpointRange range(SetpointLimits{-100, 0, 0, 100}, 200);
    EXPECT_DOUBLE_EQ(range.StepUp(0, 0.1), 0.1);
    EXPECT_DOUBLE_EQ(range.StepDown(0, 0.1), -0.1);
    EXPECT_DOUBLE_EQ(range.StepUp(-0.3, 1), 0);
    EXPECT_DOUBLE_EQ(range.StepDown(0.3, 1), 0);
    EXPECT_EQ(range.SliderPositionToValue(1000), 0.0) << "the segment starts at the zone's edge";
    EXPECT_DOUBLE_EQ(range.SliderPositionToValue(10000), 100);
}

TEST(SetpointRange, TolerancesAreThoseOfSinglePrecision)
{
    EXPECT_TRUE(panels::IsSetpointZero(1e-38));
    EXPECT_FALSE(panels::IsSetpointZero(1e-37));
    // The tolerance at 5 is about 6e-7. An excess of 5e-7 still counts as the edge, so the step
    // goes on to 0.
    const SetpointRange range = BandRange();
    // Within 2^-23 of the band's edge counts as the edge.
    EXPECT_DOUBLE_EQ(range.StepDown(5.0 * (1 + 1e-7), 0.1), 0);
    // An excess of 5e-6 lies above the edge, so the step stops at 5 first.
    EXPECT_DOUBLE_EQ(range.StepDown(5.0 * (1 + 1e-6), 0.1), 5);
    EXPECT_EQ(range.ValueToSliderPosition(5.0 * (1 + 1e-7)), 0);
}

} // namespace
