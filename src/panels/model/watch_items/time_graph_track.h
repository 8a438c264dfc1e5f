#pragma once

// The arithmetic of the time graph without a window: the sampling rate,
// window length and buffer size it accepts, where a sample lies on the
// time axis, the axis ranges, the start of the window a curve's mean covers,
// and when a mean is worth writing to the drive again.

#include "zk/platform/clock.h"
#include "zk/series/value_pair_array.h"

#include <cstdint>
#include <optional>

namespace panels {

inline constexpr double kDefaultSamplingRate = 0.05;
inline constexpr double kDefaultTimeWindow = 30.0;
inline constexpr double kMinimumSamplingRate = 0.001;
inline constexpr uint32_t kMaxCurvePairs = 1'048'576;
// A sample of a slow timer waits this long for the values it asked for.
inline constexpr int kSlowSampleDelayMs = 200;
inline constexpr int kSlowSampleIntervalMs = 1000;
// The first curve's pairs hold every later index; the mean covers from the
// start to the newest.
inline constexpr uint32_t kToNewestPair = UINT32_MAX;

// A rate below the minimum or not finite would make the buffer and the
// timer meaningless: it counts as the default.
double EffectiveSamplingRate(double seconds);
// A window shorter than the minimum sampling rate, or not finite, counts as
// the default.
double EffectiveTimeWindow(double seconds);
// Pairs a curve holds: window / rate truncated, at most kMaxCurvePairs.
uint32_t CurvePairsFor(double timeWindow, double samplingRate);
// Pairs kept as asked for, at most kMaxCurvePairs.
uint32_t BoundedCurvePairs(double pairs);
// The timer's interval in whole milliseconds, at least 1.
int TimerIntervalMs(double samplingRate);
// How long a sample waits for its values after the timer asked for them.
int SampleDelayMs(int timerIntervalMs);

struct AxisRange {
    double minimum = 0.0;
    double maximum = 1.0;
};
// The y range of a curve from its parameter's scale; equal ends give ±1
// around them.
AxisRange CurveYRange(double scaleLow, double scaleHigh);

// The time axis of one graph: the origin is set by the first sample after
// a restart, and x counts window lengths since it.
class TimeGraphTrack {
public:
    explicit TimeGraphTrack(const zk::Clock& clock = zk::SystemClock()) : clock_(clock) {}

    void SetTimeWindow(double seconds) { timeWindow_ = EffectiveTimeWindow(seconds); }
    double GetTimeWindow() const { return timeWindow_; }
    // The next sample starts the axis again at x 0.
    void Restart() { hasOrigin_ = false; }
    bool HasOrigin() const { return hasOrigin_; }

    struct Position {
        double x = 0.0;
        // The axis started at this sample: the curves take the ranges 0 to 1.
        bool started = false;
    };
    Position NextSample();
    // Once a window has passed the x range slides with the newest sample.
    static std::optional<AxisRange> XRangeAt(double x);

    // After the sample's pair was appended to the first curve: the index of
    // its first pair inside the visible window. Moves on from the last one,
    // so a sample never scans the whole buffer.
    uint32_t MoveMeanStart(double x, const zk::ValuePairArray& firstCurve);
    uint32_t GetMeanStart() const { return meanStart_; }

private:
    const zk::Clock& clock_;
    double timeWindow_ = kDefaultTimeWindow;
    bool hasOrigin_ = false;
    uint64_t originTicks_ = 0;
    uint32_t meanStart_ = 0;
};

// A mean is written only when it moved by more than what a float can hold,
// so an unchanged curve does not send the same value at every sample.
class MeanWriteFilter {
public:
    bool ShouldWrite(double mean);

private:
    std::optional<double> lastWritten_;
};

// The dashed mean line of a curve, in the plot rectangle: its row and the
// column of the newest sample. None for a NaN mean or a flat range.
struct MeanLine {
    int y = 0;
    int xEnd = 0;
};
struct PlotRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
std::optional<MeanLine> MeanLineIn(const PlotRect& plot, double mean, double newestX, double xMinimum,
                                   double xMaximum, double yMinimum, double yMaximum);

} // namespace panels
