/*
 * Tests the time graph's arithmetic with fixed numbers and, for the time axis, with a manual
 * clock, so no test has to wait. The track tests follow the order a graph uses: take a sample,
 * append its pair, then move the mean start. The others check the fallbacks for bad settings, the
 * y range, the filter for writing means and the position of the mean line.
 */
#include "panels/model/watch_items/time_graph_track.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kTrackNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTrackInf = std::numeric_limits<double>::infinity();

TEST(TimeGraphTrack, UnusableRatesAndWindowsFallBackToTheDefaults)
{
    struct Case {
        double rate;
        double window;
        double effectiveRate;
        double effectiveWindow;
        uint32_t pairs;
        int intervalMs;
        int delayMs;
    };
    // Rate and window fall back independently. 30 s at 0.05 s gives 600 pairs and a 50 ms timer.
    // An interval of exactly 1000 ms has no delay, since only longer ones wait. The last case
    // would need 10^12 pairs and is cut to kMaxCurvePairs.
    const Case cases[] = {
        {0.05, 30.0, 0.05, 30.0, 600, 50, 0},
        {2.0, 30.0, 2.0, 30.0, 15, 2000, 200},
        {1.0, 30.0, 1.0, 30.0, 30, 1000, 0},
        {0.0, 30.0, 0.05, 30.0, 600, 50, 0},
        {-1.0, 30.0, 0.05, 30.0, 600, 50, 0},
        {0.0005, 30.0, 0.05, 30.0, 600, 50, 0},
        {kTrackNaN, kTrackNaN, 0.05, 30.0, 600, 50, 0},
        {kTrackInf, -kTrackInf, 0.05, 30.0, 600, 50, 0},
        {0.05, 0.0, 0.05, 30.0, 600, 50, 0},
        {0.05, -5.0, 0.05, 30.0, 600, 50, 0},
        {0.05, 0.0005, 0.05, 30.0, 600, 50, 0},
        {0.05, 1e-319, 0.05, 30.0, 600, 50, 0},
        {0.001, 1e9, 0.001, 1e9, panels::kMaxCurvePairs, 1, 0},
    };
    // NaN may be compared here because it only occurs as an input; the effective values are the
    // finite defaults.
    for (const Case& c : cases) {
        EXPECT_EQ(panels::EffectiveSamplingRate(c.rate), c.effectiveRate) << c.rate;
        EXPECT_EQ(panels::EffectiveTimeWindow(c.window), c.effectiveWindow) << c.window;
        EXPECT_EQ(panels::CurvePairsFor(c.window, c.rate), c.pairs) << c.rate << " " << c.window;
        const int interval = panels::TimerIntervalMs(c.rate);
        EXPECT_EQ(interval, c.intervalMs) << c.rate;
        EXPECT_EQ(panels::SampleDelayMs(interval), c.delayMs) << c.rate;
    }
}

TEST(TimeGraphTrack, EqualScaleEndsGiveRoomAroundThem)
{
    EXPECT_EQ(panels::CurveYRange(5.0, 5.0).minimum, 4.0);
    EXPECT_EQ(panels::CurveYRange(5.0, 5.0).maximum, 6.0);
    EXPECT_EQ(panels::CurveYRange(-2.0, 8.0).minimum, -2.0);
    EXPECT_EQ(panels::CurveYRange(-2.0, 8.0).maximum, 8.0);
}

TEST(TimeGraphTrack, SamplesCountWindowLengthsSinceTheOrigin)
{
    zktest::ManualClock clock;
    panels::TimeGraphTrack track(clock);
    track.SetTimeWindow(10.0);
    const auto first = track.NextSample();
    EXPECT_TRUE(first.started);
    EXPECT_EQ(first.x, 0.0);
    // 5 s of a 10 s window is x 0.5. The first window has not passed yet, so XRangeAt returns no
    // range.
    clock.AdvanceMs(5000);
    const auto half = track.NextSample();
    EXPECT_FALSE(half.started);
    EXPECT_DOUBLE_EQ(half.x, 0.5);
    EXPECT_FALSE(panels::TimeGraphTrack::XRangeAt(half.x));
    // 15 s since the origin is x 1.5, and the visible range is the one window length that ends
    // there.
    clock.AdvanceMs(10000);
    const double late = track.NextSample().x;
    ASSERT_TRUE(panels::TimeGraphTrack::XRangeAt(late));
    EXPECT_DOUBLE_EQ(panels::TimeGraphTrack::XRangeAt(late)->minimum, 0.5);
    EXPECT_DOUBLE_EQ(panels::TimeGraphTrack::XRangeAt(late)->maximum, 1.5);

    // Restart only clears the origin flag; the next sample takes its own time as the origin, so
    // the 3 s before it do not count.
    track.Restart();
    clock.AdvanceMs(3000);
    const auto again = track.NextSample();
    EXPECT_TRUE(again.started);
    EXPECT_EQ(again.x, 0.0);
}

TEST(TimeGraphTrack, MeanWindowMovesOnWithTheClock)
{
    // Window 1 s, one sample every 100 ms, buffer of 10 pairs: once the
    // buffer is full every append drops the oldest pair.
    zktest::ManualClock clock;
    panels::TimeGraphTrack track(clock);
    track.SetTimeWindow(1.0);
    zk::ValuePairArray curve;
    // Samples are 0.1 window lengths apart, so ten pairs span 0.9 of a window.
    curve.SetMaxCount(10);
    for (int sample = 0; sample < 40; ++sample) {
        const double x = track.NextSample().x;
        curve.Append(x, sample);
        const uint32_t start = track.MoveMeanStart(x, curve);
        // Asserted, not expected, because the start is used as an index right below.
        ASSERT_LT(start, curve.GetCount()) << sample;
        double startX = 0.0;
        double y = 0.0;
        ASSERT_TRUE(curve.GetPairValues(start, startX, y));
        // The 1e-9 allows for rounding in the x positions.
        EXPECT_GE(startX, x - 1.0 - 1e-9) << "the mean starts inside the window, sample " << sample;
        if (start > 0) {
            ASSERT_TRUE(curve.GetPairValues(start - 1, startX, y));
            EXPECT_LT(startX, x - 1.0 + 1e-9) << "and at its first pair, sample " << sample;
        }
        clock.AdvanceMs(100);
    }
}

TEST(TimeGraphTrack, MeanWindowStaysWhileTheFirstCurveIsEmpty)
{
    zktest::ManualClock clock;
    panels::TimeGraphTrack track(clock);
    track.SetTimeWindow(1.0);
    const zk::ValuePairArray empty;
    track.NextSample();
    // Puts x at 5, far beyond the window, so it is the check for an empty curve that keeps the
    // start at 0.
    clock.AdvanceMs(5000);
    EXPECT_EQ(track.MoveMeanStart(track.NextSample().x, empty), 0u);
}

TEST(TimeGraphTrack, MeanIsWrittenOnlyWhenItMoved)
{
    panels::MeanWriteFilter filter;
    EXPECT_TRUE(filter.ShouldWrite(10.0)) << "the first mean is always written";
    EXPECT_FALSE(filter.ShouldWrite(10.0));
    // The difference is about 1e-8, while the tolerance at 10 is about 1.2e-6; the step to 10.001
    // below is well above it.
    EXPECT_FALSE(filter.ShouldWrite(10.0 * (1.0 + 1e-9)));
    EXPECT_TRUE(filter.ShouldWrite(10.001));
    EXPECT_TRUE(filter.ShouldWrite(0.0));
    // At 0 the tolerance is 0 too, and the comparison includes equality, so an unchanged zero is
    // not written again.
    EXPECT_FALSE(filter.ShouldWrite(0.0));
    // Going to NaN or back from it counts as a change; only NaN after NaN is held back.
    EXPECT_TRUE(filter.ShouldWrite(kTrackNaN));
    EXPECT_FALSE(filter.ShouldWrite(kTrackNaN));
    EXPECT_TRUE(filter.ShouldWrite(1.0));
}

TEST(TimeGraphTrack, MeanLineEndsAtTheNewestSample)
{
    const panels::PlotRect plot{10, 20, 100, 50};
    const auto line = panels::MeanLineIn(plot, 5.0, 0.5, 0.0, 1.0, 0.0, 10.0);
    ASSERT_TRUE(line);
    // A mean of 5 is half of the range 0 to 10, so it lies 25 rows above the bottom row 69. The
    // newest x of 0.5 gives column 10 + 50 = 60.
    EXPECT_EQ(line->y, 20 + 50 - 1 - 25);
    EXPECT_EQ(line->xEnd, 60);
    EXPECT_FALSE(panels::MeanLineIn(plot, kTrackNaN, 0.5, 0.0, 1.0, 0.0, 10.0));
    EXPECT_FALSE(panels::MeanLineIn(plot, 5.0, 0.5, 0.0, 1.0, 3.0, 3.0));
    // Dividing by a range of 1e-300 overflows the double to infinity, which is rejected before any
    // clamping.
    const auto far = panels::MeanLineIn(plot, 1e300, 0.5, 0.0, 1.0, 0.0, 1e-300);
    EXPECT_FALSE(far) << "an infinite row is no line";
}

} // namespace
