/*
 * Checks the oscilloscope data set on recordings small enough to work out each pixel by hand.
 * Samples go straight into the raw data, and the data set sees them only at an update or a pause,
 * so most tests capture, call UpdatePlotPoints and then compare points. That call also returns a
 * count which setting changes raise, and several tests use it to see whether a setting was taken.
 * Further tests discard, clear or refill the store between updates, and one does so in the middle
 * of an update, through a store that runs a hook when its clear count is read.
 */
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Sample stamps are in units of 100 ns.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Two channels of which only channel 0 is used, with a capture ring as a
// connected drive feeds it.
class ScopeDataTest : public ::testing::Test {
protected:
    ScopeDataTest() { raw.SetChannelID(0, 1); }

    // The cast drops fractions of a tick, far below the 10 ms that a pixel covers in the plots
    // here. The 99.0 goes to the unused channel, where it would show if its values were plotted.
    void Capture(double seconds, double value)
    {
        std::array<double, 2> values{value, 99.0};
        ASSERT_TRUE(raw.AddSampleAt(values, static_cast<std::int64_t>(seconds * kTicksPerSecond)));
    }

    // Declared before data, which is constructed from it and so must be destroyed first.
    zk::ScopeRawData raw{8, 2, true};
    zkx::ScopeData data{raw};
};

TEST_F(ScopeDataTest, StartsWithTheRecordingDefaults)
{
    EXPECT_DOUBLE_EQ(data.GetTimePerDiv(), 0.1);
    EXPECT_DOUBLE_EQ(data.GetDuration(), 1.0);
    EXPECT_DOUBLE_EQ(data.GetDurationTolerance(), 0.05);
    EXPECT_DOUBLE_EQ(data.GetSampleInterval(), 0.02);
    EXPECT_EQ(data.GetDivisionsX(), 10u);
    EXPECT_EQ(data.GetDivisionsY(), 10u);
    EXPECT_EQ(data.GetState(), zkx::ScopeData::eScopeWaitForMotor);
    EXPECT_EQ(data.GetSampleCount(), 0u);
    EXPECT_EQ(data.GetPlotPointCount(), 0u);
    // Nothing has been changed yet, so the count is still 0.
    EXPECT_EQ(data.UpdatePlotPoints(), 0);
}

TEST_F(ScopeDataTest, EveryStateIsTakenAndCounted)
{
    // The store is empty, so the update itself adds nothing and the difference of 1 comes from
    // SetState alone.
    for (std::int32_t value = 0; value <= 5; ++value) {
        const std::int32_t before = data.UpdatePlotPoints();
        data.SetState(static_cast<zkx::ScopeData::ScopeState>(value));
        EXPECT_EQ(data.GetState(), value);
        EXPECT_EQ(data.UpdatePlotPoints(), before + 1) << "state " << value;
    }
}

TEST_F(ScopeDataTest, DurationToleranceIsStoredAndCounted)
{
    data.SetDurationTolerance(0.0);
    EXPECT_DOUBLE_EQ(data.GetDurationTolerance(), 0.0);
    EXPECT_EQ(data.UpdatePlotPoints(), 1);
}

TEST_F(ScopeDataTest, InitTakesTheRawDataSizesAndKeepsTheInternalSettings)
{
    // Everything is moved off its default first, so the checks can tell what Init resets from what
    // it leaves alone.
    data.SetComment(L"old");
    data.SetDuration(9.0);
    data.SetTimeOffset(3.0);
    data.SetChannelScale(1, 5.0);
    data.SetChannelInfo(1, {L"n", L"u", 2, L"", {1, 2, 3}, 5.0, 0.0});
    data.SetTrigger(2);
    data.SetThreshold(0.5);
    data.SetPreScaler(4);
    data.SetState(zkx::ScopeData::eScopeRunning);
    // The store changes its sizes behind the data set, which takes them over in Init.
    ASSERT_TRUE(raw.Create(5, 3, false));
    data.Init();

    EXPECT_EQ(data.GetNoOfChannels(), 3u);
    EXPECT_EQ(data.GetMaxNoOfSamples(), 5u);
    EXPECT_TRUE(data.GetComment().empty());
    EXPECT_DOUBLE_EQ(data.GetDuration(), 1.0);
    EXPECT_DOUBLE_EQ(data.GetTimeOffset(), 0.0);
    EXPECT_DOUBLE_EQ(data.GetChannelScale(1), 1.0);
    EXPECT_EQ(data.GetChannelInfo(1), zkx::ScopeChannelInfo{});
    EXPECT_EQ(data.GetState(), zkx::ScopeData::eScopeWaitForMotor);
    // The settings above had raised the count; Init starts it again from 0.
    EXPECT_EQ(data.UpdatePlotPoints(), 0);
    // Trigger, threshold and prescaler outlive Init, so a caller wanting them reset has to set
    // them itself.
    EXPECT_EQ(data.GetTrigger(), 2);
    EXPECT_DOUBLE_EQ(data.GetThreshold(), 0.5);
    EXPECT_EQ(data.GetPreScaler(), 4);
}

TEST_F(ScopeDataTest, ChannelSettingsOutsideTheChannelsChangeNothing)
{
    // Index 2 is the first one past the two channels.
    data.SetChannelScale(2, 5.0);
    data.SetChannelPosition(2, 1.0);
    data.SetChannelInfo(2, {L"n", L"u", 2, L"", {1, 2, 3}, 5.0, 1.0});
    EXPECT_EQ(data.UpdatePlotPoints(), 0);
    // Reading past the channels answers 0 for the scale, unlike the 1 a real channel starts with.
    EXPECT_DOUBLE_EQ(data.GetChannelScale(2), 0.0);
    EXPECT_DOUBLE_EQ(data.GetChannelPosition(2), 0.0);
    // The shared default record: black, scaling 1, offset 0.
    EXPECT_EQ(data.GetChannelInfo(2), zkx::ScopeChannelInfo{});
    EXPECT_DOUBLE_EQ(data.GetChannelInfo(2).scaling, 1.0);
}

TEST_F(ScopeDataTest, AScaleOrPositionChangeReplotsItsChannel)
{
    // Pixel y grows downwards. The value 1 lies at y 40 with scale 1 and at 45 with scale 2,
    // nearer the zero line at 50, so a larger scale gives a larger y. A positive position moves
    // the point up, to a smaller y.
    data.SetPlotSize(101, 101);
    Capture(0.0, 1.0);
    data.UpdatePlotPoints();
    const std::int32_t before = data.GetPlotPoints(0)[0].y;
    data.SetChannelScale(0, 2.0);
    data.UpdatePlotPoints();
    const std::int32_t scaled = data.GetPlotPoints(0)[0].y;
    EXPECT_GT(scaled, before);
    data.SetChannelPosition(0, 1.0);
    data.UpdatePlotPoints();
    EXPECT_LT(data.GetPlotPoints(0)[0].y, scaled);
}

TEST_F(ScopeDataTest, OnlyPausingClosesTheRawData)
{
    Capture(0.0, 1.0);
    Capture(0.5, 2.0);
    data.SetState(zkx::ScopeData::eScopeRunning);
    // The samples are in the store but not yet counted; the pause below takes them over without
    // any UpdatePlotPoints.
    EXPECT_EQ(data.GetSampleCount(), 0u) << "running leaves the records waiting";

    data.SetState(zkx::ScopeData::eScopePaused);
    EXPECT_EQ(data.GetSampleCount(), 2u);
    EXPECT_EQ(raw.GetSample(0, 1, 0.0), 2.0);
}

// Pausing sets the duration to the recorded length, rounded up once the
// tolerance is taken off; pausing again keeps it.
TEST_F(ScopeDataTest, PausingTakesTheRecordedDuration)
{
    struct Case {
        double lastSeconds;
        double tolerance;
        double duration;
    };
    // 12.3 - 0.05 is 12.25 and becomes 13; 10.03 - 0.05 is 9.98 and becomes 10; 4.5 without
    // tolerance becomes 5.
    for (const Case& c : {Case{12.3, 0.05, 13.0}, Case{10.03, 0.05, 10.0}, Case{4.5, 0.0, 5.0}}) {
        raw.Clear();
        data.SetState(zkx::ScopeData::eScopeRunning);
        data.SetDurationTolerance(c.tolerance);
        Capture(0.0, 0.0);
        Capture(c.lastSeconds, 0.0);
        data.SetState(zkx::ScopeData::eScopePaused);
        EXPECT_DOUBLE_EQ(data.GetDuration(), c.duration) << c.lastSeconds;

        // This sample would lengthen the recording by 5 s, but there was no running state between
        // the two pauses, so the duration must stay.
        Capture(c.lastSeconds + 5.0, 0.0);
        data.SetState(zkx::ScopeData::eScopePaused);
        EXPECT_DOUBLE_EQ(data.GetDuration(), c.duration) << "second pause " << c.lastSeconds;
    }
}

// 101 x 101 pixels: 100 px per second (10 divisions of 0.1 s), 10 px per
// value unit (10 divisions of scale 1), zero line at y 50.
TEST_F(ScopeDataTest, ConvertsSamplesAddedInTwoBatches)
{
    data.SetPlotSize(101, 101);
    Capture(0.0, 0.0);
    Capture(0.1, 1.0);
    Capture(0.2, -1.0);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetSampleCount(), 3u);
    const std::vector<zkx::PlotPoint> firstBatch{{0, 50}, {10, 40}, {20, 60}};
    auto points = data.GetPlotPoints(0);
    EXPECT_EQ(std::vector(points.begin(), points.end()), firstBatch);

    // The second batch extends the plot; the three earlier points have to come out unchanged.
    Capture(0.3, 2.0);
    Capture(0.4, 0.5);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetSampleCount(), 5u);
    const std::vector<zkx::PlotPoint> both{{0, 50}, {10, 40}, {20, 60}, {30, 30}, {40, 45}};
    points = data.GetPlotPoints(0);
    EXPECT_EQ(std::vector(points.begin(), points.end()), both);

    // The unused channel gets the x coordinates only.
    const auto unused = data.GetPlotPoints(1);
    ASSERT_EQ(unused.size(), 5u);
    // The channel's captured value is 99, but y stays 0 because it is not used.
    EXPECT_EQ(unused[4], (zkx::PlotPoint{40, 0}));
    // A channel that does not exist gives an empty span.
    EXPECT_TRUE(data.GetPlotPoints(2).empty());
}

// Discarding old samples shifts every time: the points move to the front and
// their x are recomputed from the new first sample.
TEST_F(ScopeDataTest, DiscardedSamplesLeaveThePlot)
{
    data.SetPlotSize(101, 101);
    for (int i = 0; i < 4; ++i)
        Capture(0.1 * i, i);
    data.UpdatePlotPoints();
    // Samples 2 and 3 stay, and with the new one they lie at 0, 0.1 and 0.2 s from the new first
    // sample: x 0, 10, 20. Their values 2, 3, 4 give y 30, 20, 10.
    raw.DiscardBefore(2);
    Capture(0.4, 4.0);
    data.UpdatePlotPoints();

    // Discarding does not renumber the samples, so the plot now starts at index 2.
    EXPECT_EQ(data.GetFirstPlottedIndex(), 2u);
    const std::vector<zkx::PlotPoint> expected{{0, 30}, {10, 20}, {20, 10}};
    const auto points = data.GetPlotPoints(0);
    EXPECT_EQ(std::vector(points.begin(), points.end()), expected);
}

TEST_F(ScopeDataTest, AStoreEmptiedAndRefilledIsPlottedAfresh)
{
    data.SetPlotSize(101, 101);
    for (int i = 0; i < 4; ++i)
        Capture(0.1 * i, 0.0);
    data.UpdatePlotPoints();
    raw.Clear();
    // One sample where four were plotted. Its time counts from itself, so it lands at x 0 despite
    // its stamp of 1 s, and the value 1 gives y 40.
    Capture(1.0, 1.0);
    data.UpdatePlotPoints();

    EXPECT_EQ(data.GetPlotPointCount(), 1u);
    EXPECT_EQ(data.GetPlotPoints(0)[0], (zkx::PlotPoint{0, 40}));
}

// The drive's thread starts a new recording and refills it past the plotted
// samples at the moment an update reads the clear count.
class StoreClearedAsItsCountIsRead : public zk::ScopeRawData {
public:
    using ScopeRawData::ScopeRawData;

    std::uint64_t GetClearCount() const override
    {
        if (onNextRead) {
            // Moved to a local and disarmed before it runs: the action works on this same store,
            // and a further read of the count must not start it again.
            const auto action = std::move(onNextRead);
            onNextRead = nullptr;
            action();
        }
        return ScopeRawData::GetClearCount();
    }

    // Mutable because GetClearCount is const and still has to disarm the hook.
    mutable std::function<void()> onNextRead;
};

TEST(ScopeDataRecordingStart, AClearDuringAnUpdateLeavesNoPointOfTheOldRecording)
{
    StoreClearedAsItsCountIsRead raw(8, 2, true);
    raw.SetChannelID(0, 1);
    zkx::ScopeData data(raw);
    data.SetPlotSize(101, 101);
    const auto capture = [&raw](double seconds, double value) {
        std::array<double, 2> values{value, 99.0};
        ASSERT_TRUE(raw.AddSampleAt(values, static_cast<std::int64_t>(seconds * kTicksPerSecond)));
    };
    for (int i = 0; i < 4; ++i)
        capture(0.1 * i, 0.0);
    data.UpdatePlotPoints();

    // Armed only after four points are plotted, so the clear falls inside the next update. Six new
    // samples reach past the old last index 3, so the index alone cannot give the new recording
    // away.
    raw.onNextRead = [&raw, &capture] {
        raw.Clear();
        for (int i = 0; i < 6; ++i)
            capture(0.1 * i, 1.0);
    };
    // The first of these updates is the interrupted one; the second has to leave only points of
    // the new recording, whatever the first managed to take.
    data.UpdatePlotPoints();
    data.UpdatePlotPoints();

    zkx::ScopeData fresh(raw);
    fresh.SetPlotSize(101, 101);
    fresh.UpdatePlotPoints();
    const auto kept = data.GetPlotPoints(0);
    const auto recomputed = fresh.GetPlotPoints(0);
    // Makes sure the comparison below is not between two empty plots.
    ASSERT_EQ(recomputed.size(), 6u);
    EXPECT_EQ(std::vector(kept.begin(), kept.end()), std::vector(recomputed.begin(), recomputed.end()));
}

// A refill that reaches past the old last index but starts below the old
// first one is a new recording too.
TEST_F(ScopeDataTest, ARefillBelowTheFirstPlottedIndexIsPlottedAfresh)
{
    data.SetPlotSize(101, 101);
    for (int i = 0; i < 4; ++i)
        Capture(0.1 * i, 0.0);
    data.UpdatePlotPoints();
    raw.DiscardBefore(2);
    data.UpdatePlotPoints();
    // Without this start at 2 the refill from index 0 would not begin below the old plot, and the
    // test would check nothing new.
    ASSERT_EQ(data.GetFirstPlottedIndex(), 2u);
    raw.Clear();
    for (int i = 0; i < 5; ++i)
        Capture(0.1 * i, 1.0);
    data.UpdatePlotPoints();

    EXPECT_EQ(data.GetFirstPlottedIndex(), 0u);
    const std::vector<zkx::PlotPoint> expected{{0, 40}, {10, 40}, {20, 40}, {30, 40}, {40, 40}};
    const auto points = data.GetPlotPoints(0);
    EXPECT_EQ(std::vector(points.begin(), points.end()), expected);
}

// Recordings read from files can hold any double: a NaN plots on pixel 0 and
// values far off the plot stop at 2^30 pixels either way.
TEST_F(ScopeDataTest, SamplesOffThePlotBecomeBoundedPixels)
{
    constexpr std::int32_t kLimit = 1 << 30;
    data.SetPlotSize(101, 101);
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), 1e30, -1e30,
                             std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 4; ++i)
        Capture(0.1 * i, values[i]);
    data.UpdatePlotPoints();
    // Upwards is towards smaller y, so the huge positive value and the infinity stop at the
    // negative limit and the huge negative value at the positive one.
    const std::vector<zkx::PlotPoint> expected{{0, 0}, {10, -kLimit}, {20, kLimit}, {30, -kLimit}};
    const auto points = data.GetPlotPoints(0);
    EXPECT_EQ(std::vector(points.begin(), points.end()), expected);
}

// A time per division of 0 makes every time a NaN or an infinite pixel.
TEST_F(ScopeDataTest, AZeroTimePerDivisionGivesBoundedPixels)
{
    data.SetPlotSize(101, 101);
    data.SetTimePerDiv(0.0);
    Capture(0.0, 0.0);
    Capture(0.5, 0.0);
    data.UpdatePlotPoints();
    // Time 0 divided by 0 is a NaN and goes to x 0; 0.5 s divided by 0 is infinite and stops at
    // the limit. The y do not depend on the time base.
    const std::vector<zkx::PlotPoint> expected{{0, 50}, {1 << 30, 50}};
    const auto points = data.GetPlotPoints(0);
    EXPECT_EQ(std::vector(points.begin(), points.end()), expected);
}

} // namespace
