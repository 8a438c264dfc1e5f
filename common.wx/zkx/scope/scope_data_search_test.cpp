#include "zkx/scope/scope_data.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t kTicksPerSecondForSearch = 10'000'000;

// One used channel of two; samples come in at the given seconds.
class ScopeSearchTest : public ::testing::Test {
protected:
    ScopeSearchTest() { data.SetChannelID(0, 1); }

    void Record(const std::vector<double>& seconds, std::int64_t base = 0)
    {
        for (const double s : seconds) {
            std::array<double, 2> values{s, 0.0};
            ASSERT_TRUE(raw.AddSampleAt(values, base + std::llround(s * kTicksPerSecondForSearch)));
        }
        data.UpdatePlotPoints();
    }

    zk::ScopeRawData raw{16, 2, true};
    zkx::ScopeData data{raw};
};

TEST_F(ScopeSearchTest, ScaleStepsUpTheOneTwoFiveSeries)
{
    const std::vector<std::pair<double, double>> cases{
        {1.0, 2.0}, {2.0, 5.0}, {5.0, 10.0}, {10.0, 20.0}, {0.3, 0.5}, {0.0, 1.0}, {-4.0, 1.0}, {0.07, 0.1}};
    for (const auto& [scale, next] : cases) {
        data.SetChannelScale(0, scale);
        data.StepUpChannelScale(0);
        EXPECT_DOUBLE_EQ(data.GetChannelScale(0), next) << scale;
    }
}

TEST_F(ScopeSearchTest, SampleByTimeTakesTheNearestAndTheLaterOnATie)
{
    EXPECT_EQ(data.FindSampleByTime(0.0), -1) << "empty";
    Record({0.0, 1.0, 2.0, 4.0});
    const std::vector<std::pair<double, std::int64_t>> cases{
        {0.0, 0}, {0.4, 0}, {0.5, 1}, {1.6, 2}, {3.0, 3}, {2.9, 2}, {4.0, 3}, {-0.1, -1}, {4.1, -1}};
    for (const auto& [seconds, index] : cases)
        EXPECT_EQ(data.FindSampleByTime(seconds), index) << seconds;
    // The same on the raw stamps.
    EXPECT_EQ(data.FindSampleByTimeStamp(30'000'000), 3);
    EXPECT_EQ(data.FindSampleByTimeStamp(29'999'999), 2);
    EXPECT_EQ(data.FindSampleByTimeStamp(40'000'001), -1);
}

// 101 px wide at 0.1 s per division: 100 px per second.
TEST_F(ScopeSearchTest, PlotPointByXTakesTheNearestAndTheLaterOnATie)
{
    data.SetPlotSize(101, 101);
    EXPECT_EQ(data.FindPlotPointByX(0), -1) << "empty";
    Record({0.0, 0.1, 0.2, 0.4});
    raw.DiscardBefore(1);
    data.UpdatePlotPoints();  // points 0, 10, 30 for indices 1 to 3; time 0 lies at x 0.5
    const std::vector<std::pair<std::int32_t, std::int64_t>> cases{
        {1, 1}, {4, 1}, {5, 2}, {19, 2}, {20, 3}, {30, 3}, {31, -1}, {0, -1}};
    for (const auto& [x, index] : cases)
        EXPECT_EQ(data.FindPlotPointByX(x), index) << x;
}

TEST_F(ScopeSearchTest, RollModeIsTakenOnlyWhileNoSampleIsHeld)
{
    data.SetRollMode(true);
    EXPECT_TRUE(data.GetRollMode());
    Record({0.0});
    data.SetRollMode(false);
    EXPECT_TRUE(data.GetRollMode());
    data.ClearSamples();
    data.SetRollMode(false);
    EXPECT_FALSE(data.GetRollMode());
}

// Duration 1 s, tolerance 0.05 s: the last second is kept, the sample just
// before it only when it lies within the tolerance.
TEST_F(ScopeSearchTest, RollModeKeepsTheLastDuration)
{
    struct Case {
        std::vector<double> seconds;
        std::uint32_t firstKept;
    };
    const std::vector<Case> cases{
        {{0.0, 0.5, 1.0}, 0},            // within duration and tolerance
        {{0.0, 0.5, 1.0, 1.5, 2.0}, 2},  // 2.0 - 1.0 found at index 2
        {{0.0, 0.3, 1.2}, 1},            // nearest to 0.2 is 0.3, within
        {{0.0, 0.1, 1.2}, 2},            // nearest to 0.2 is 0.1, 1.1 s back: beyond
    };
    for (const Case& c : cases) {
        data.ClearSamples();
        data.SetRollMode(true);
        Record(c.seconds);
        EXPECT_EQ(data.GetFirstSampleIndex(), c.firstKept) << c.seconds.back();
        EXPECT_EQ(data.GetFirstPlottedIndex(), c.firstKept);
        EXPECT_EQ(data.GetPlotPointCount(), data.GetSampleCount());
        EXPECT_DOUBLE_EQ(data.GetSampleTime(c.firstKept), 0.0) << "times count from the first kept";
    }
}

// While recording the clock decides: samples older than the duration before
// now go, even when no new sample came.
TEST_F(ScopeSearchTest, RollModeWhileRecordingTrimsByTheClock)
{
    zktest::ManualClock clock;
    data.SetClock(clock);
    data.SetRollMode(true);
    data.SetState(zkx::ScopeData::eScopeRunning);
    const auto base = static_cast<std::int64_t>(clock.Wall());
    Record({0.0, 0.5, 1.0}, base);
    EXPECT_EQ(data.GetSampleCount(), 3u) << "the clock has not moved";

    clock.AdvanceMs(1500);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetFirstSampleIndex(), 1u);
    EXPECT_EQ(data.GetPlotPointCount(), 2u);

    clock.SetWall(clock.Wall() - 3600 * kTicksPerSecondForSearch);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetSampleCount(), 2u) << "a clock set back trims nothing";

    clock.SetWall(static_cast<std::uint64_t>(base) + 5 * kTicksPerSecondForSearch);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetSampleCount(), 2u) << "no sample near the cut: a stalled recording stays";
}

TEST_F(ScopeSearchTest, PausingARollRecordingTrimsItFirst)
{
    data.SetRollMode(true);
    data.SetState(zkx::ScopeData::eScopeRunning);
    for (const double s : {0.0, 1.0, 2.0, 3.0, 12.3}) {
        std::array<double, 2> values{s, 0.0};
        raw.AddSampleAt(values, std::llround(s * kTicksPerSecondForSearch));
    }
    data.SetDuration(10.0);
    data.SetState(zkx::ScopeData::eScopePaused);
    EXPECT_EQ(data.GetFirstSampleIndex(), 3u);
    EXPECT_DOUBLE_EQ(data.GetDuration(), 10.0);  // ceil(9.3 - 0.05)
}

// A stamp before the first counts 0 s, not 58,000 years.
TEST_F(ScopeSearchTest, AStampBelowTheFirstCountsZero)
{
    Record({1.0, 0.5, 2.0});
    EXPECT_DOUBLE_EQ(data.GetSampleTime(1), 0.0);
    EXPECT_DOUBLE_EQ(data.GetSampleTime(2), 1.0);
}

// Cleared and refilled past the old last index before the next update:
// nothing of the old recording stays.
TEST_F(ScopeSearchTest, ARefillPastTheOldIndicesIsPlottedAfresh)
{
    data.SetPlotSize(101, 101);
    Record({0.0, 0.1});
    raw.Clear();
    for (const double value : {7.0, 7.0, 7.0}) {
        std::array<double, 2> values{value, 0.0};
        raw.AddSampleAt(values, 0);
    }
    data.UpdatePlotPoints();
    ASSERT_EQ(data.GetPlotPointCount(), 3u);
    for (const zkx::PlotPoint& point : data.GetPlotPoints(0))
        EXPECT_EQ(point, (zkx::PlotPoint{0, -20}));
}

TEST_F(ScopeSearchTest, TimeBaseGeometry)
{
    data.SetTimePerDiv(0.5);
    data.SetTimeOffset(2.0);
    EXPECT_DOUBLE_EQ(data.GetTimeLeft(), -1.0);
    EXPECT_DOUBLE_EQ(data.GetTimeRight(), 4.0);
    EXPECT_DOUBLE_EQ(data.GetTimeLastDivision(), 3.5);
}

TEST_F(ScopeSearchTest, AutoScaleWidensUntilEveryValueFits)
{
    data.SetPlotSize(101, 101);
    data.SetAutoScale(true);
    Record({0.0, 1.0, 7.0});  // values equal the seconds
    EXPECT_DOUBLE_EQ(data.GetChannelScale(0), 2.0) << "5 divisions of 2 reach 10";
    EXPECT_LE(data.GetChannelBottom(0), 0.0);
    for (const zkx::PlotPoint& point : data.GetPlotPoints(0))
        EXPECT_GE(point.y, 0);
}

} // namespace
