/*
 * Computes what a time graph needs from its settings and a clock. The Effective functions replace
 * unusable settings first, so buffer size and timer interval are derived from usable numbers. For
 * each sample, NextSample gives the x position, the caller appends the pair to the first curve,
 * and MoveMeanStart then finds where the mean begins. MeanWriteFilter and MeanLineIn deal with the
 * resulting mean.
 */
#include "panels/model/watch_items/time_graph_track.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace panels {

namespace {

// 2^-23, the relative step between neighbouring float values, used as a share of the larger mean.
constexpr double kMeanTolerance = 1.0 / (1 << 23);

// Far outside any screen, yet safe to draw with.
int ClampedPixel(double position)
{
    constexpr double kLimit = 1 << 24;
    return static_cast<int>(std::clamp(position, -kLimit, kLimit));
}

} // namespace

double EffectiveSamplingRate(double seconds)
{
    return std::isfinite(seconds) && seconds >= kMinimumSamplingRate ? seconds : kDefaultSamplingRate;
}

double EffectiveTimeWindow(double seconds)
{
    // A window shorter than the shortest sampling interval holds no sample and
    // divides sample times into infinite positions.
    return std::isfinite(seconds) && seconds >= kMinimumSamplingRate ? seconds : kDefaultTimeWindow;
}

uint32_t BoundedCurvePairs(double pairs)
{
    // Written as a negation so that NaN also gives 0. The limit is applied before the cast,
    // because converting a double too large for uint32_t is undefined.
    if (!(pairs > 0.0))
        return 0;
    return static_cast<uint32_t>(std::min(pairs, static_cast<double>(kMaxCurvePairs)));
}

uint32_t CurvePairsFor(double timeWindow, double samplingRate)
{
    return BoundedCurvePairs(EffectiveTimeWindow(timeWindow) / EffectiveSamplingRate(samplingRate));
}

int TimerIntervalMs(double samplingRate)
{
    const double ms = EffectiveSamplingRate(samplingRate) * 1000.0;
    return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

int SampleDelayMs(int timerIntervalMs)
{
    return timerIntervalMs > kSlowSampleIntervalMs ? kSlowSampleDelayMs : 0;
}

AxisRange CurveYRange(double scaleLow, double scaleHigh)
{
    if (scaleLow == scaleHigh)
        return {scaleLow - 1.0, scaleHigh + 1.0};
    return {scaleLow, scaleHigh};
}

TimeGraphTrack::Position TimeGraphTrack::NextSample()
{
    const uint64_t now = clock_.Monotonic();
    Position position;
    // The first sample after a restart becomes the origin, so its x is exactly 0, and the mean
    // start goes back to the first pair.
    if (!hasOrigin_) {
        hasOrigin_ = true;
        originTicks_ = now;
        meanStart_ = 0;
        position.started = true;
    }
    const double elapsedMs = static_cast<double>(now - originTicks_) / zk::kTicksPerMillisecond;
    position.x = elapsedMs * 0.001 / timeWindow_;
    return position;
}

std::optional<AxisRange> TimeGraphTrack::XRangeAt(double x)
{
    if (!(x > 1.0))
        return std::nullopt;
    return AxisRange{x - 1.0, x};
}

uint32_t TimeGraphTrack::MoveMeanStart(double x, const zk::ValuePairArray& firstCurve)
{
    const uint32_t count = firstCurve.GetCount();
    // Returns early because count - 1 below would wrap around for an empty curve.
    if (count == 0)
        return meanStart_;
    // An append to a full buffer moved every pair down by one index.
    if (meanStart_ > 0)
        --meanStart_;
    meanStart_ = std::min(meanStart_, count - 1);
    double pairX = 0.0;
    double pairY = 0.0;
    // Stops at the newest pair at the latest, so the result stays a valid index.
    while (meanStart_ + 1 < count && firstCurve.GetPairValues(meanStart_, pairX, pairY) && x - 1.0 > pairX)
        ++meanStart_;
    return meanStart_;
}

bool MeanWriteFilter::ShouldWrite(double mean)
{
    if (lastWritten_) {
        const double last = *lastWritten_;
        if (std::isnan(last) && std::isnan(mean))
            return false;
        // Compares with the last written mean, not the last one seen, so a slow drift adds up
        // until it is written.
        if (!std::isnan(last) && !std::isnan(mean) &&
            std::fabs(mean - last) <= kMeanTolerance * std::max(std::fabs(mean), std::fabs(last)))
            return false;
    }
    lastWritten_ = mean;
    return true;
}

std::optional<MeanLine> MeanLineIn(const PlotRect& plot, double mean, double newestX, double xMinimum,
                                   double xMaximum, double yMinimum, double yMaximum)
{
    if (std::isnan(mean) || !(yMaximum != yMinimum) || !(xMaximum != xMinimum))
        return std::nullopt;
    // Rows grow downwards, so a larger mean gives a smaller y: mean 5 in a range of 0 to 10, with
    // top 20 and height 50, gives 20 + 50 - 1 - 25 = 44.
    const double y = plot.top + plot.height - 1 - (mean - yMinimum) * plot.height / (yMaximum - yMinimum);
    const double x = plot.left + (newestX - xMinimum) * plot.width / (xMaximum - xMinimum);
    if (!std::isfinite(y) || !std::isfinite(x))
        return std::nullopt;
    // Clamping comes before the conversion to int, which would be undefined for a finite but huge
    // position.
    return MeanLine{ClampedPixel(y), ClampedPixel(x)};
}

} // namespace panels
