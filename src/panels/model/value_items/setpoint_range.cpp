/*
 * Maps between setpoints, slider positions and key steps over two segments with a forbidden band
 * around 0. A key press goes through ValueForKey to StepUp or StepDown, and a slider move through
 * SliderPositionToValue; their results are still unrounded and pass through SetSetpoint to become
 * legal. ValueToSliderPosition is the way back to the slider. The object holds only limits and
 * width, so the current setpoint is passed in on each call.
 */
#include "panels/model/value_items/setpoint_range.h"

#include "zk/value/tolerance.h"

#include <algorithm>
#include <cmath>

namespace panels {

namespace {

constexpr double kSetpointRel = 1.1920928955078125e-07; // 2^-23
constexpr double kSetpointAbs = 1.1754943508222875e-38; // 2^-126

double SetpointTolerance(double x)
{
    return zk::ToleranceOf(x, kSetpointRel, kSetpointAbs);
}

bool IsSetpointEqual(double value, double reference)
{
    return zk::IsEqualWithTolerance(value, reference, kSetpointRel, kSetpointAbs);
}

// lo - tolerance(lo) <= x <= hi + tolerance(hi).
bool IsBetweenWithTolerance(double lo, double x, double hi)
{
    return lo - SetpointTolerance(lo) <= x && x <= hi + SetpointTolerance(hi);
}

double StepFactor(bool ctrl, bool shift)
{
    if (ctrl && shift)
        return 25.0;
    if (shift)
        return 10.0;
    return ctrl ? 5.0 : 1.0;
}

} // namespace

// Around 0 the relative part of the tolerance vanishes and only 2^-126 remains: 1e-38 counts as
// zero, 1e-37 does not.
bool IsSetpointZero(double x)
{
    return IsSetpointEqual(x, 0.0);
}

SetpointRange::SetpointRange(const SetpointLimits& limits, int sliderWidth)
    : limits_(limits), sliderWidth_(sliderWidth)
{
}

bool SetpointRange::IsInOrder() const
{
    const SetpointLimits& l = limits_;
    for (double limit : {l.low, l.negativeMin, l.positiveMin, l.high})
        if (!std::isfinite(limit))
            return false;
    return l.low <= l.negativeMin && l.negativeMin <= 0.0 && 0.0 <= l.positiveMin && l.positiveMin <= l.high;
}

std::optional<double> SetpointRange::SetSetpoint(double x) const
{
    if (std::isnan(x))
        return std::nullopt;
    const SetpointLimits& l = limits_;
    for (double limit : {l.low, l.negativeMin, l.positiveMin, l.high})
        if (!std::isfinite(limit))
            return 0.0;
    // 7.25 becomes floor(73.0) / 10 = 7.3, while -0.05 becomes floor(0.0) = 0 because halves go
    // up.
    const double r = std::floor(x * 10.0 + 0.5) / 10.0;
    // Zero is settled before the segments, which would otherwise lift it to positiveMin.
    if (IsSetpointZero(r))
        return 0.0;
    if (r >= 0.0)
        return r < l.positiveMin ? l.positiveMin : std::min(r, l.high);
    return r < l.low ? l.low : std::min(r, l.negativeMin);
}

int SetpointRange::GetZeroZoneHalfWidth() const
{
    if (sliderWidth_ <= 0)
        return 0;
    // Integer division truncates twice: 150 pixels give 400000 / 150 = 2666, then 1333.
    return ((kSliderMaximum - kSliderMinimum) * 20 / sliderWidth_) / 2;
}

int SetpointRange::ValueToSliderPosition(double v) const
{
    if (!IsInOrder() || !std::isfinite(v))
        return 0;
    const SetpointLimits& l = limits_;
    const int z = GetZeroZoneHalfWidth();
    double lo = l.positiveMin;
    double hi = l.high;
    int positionLo = z;
    int positionHi = kSliderMaximum;
    if (v >= -SetpointTolerance(0.0)) {
        if (v <= l.positiveMin + SetpointTolerance(l.positiveMin))
            return 0;
    } else {
        if (v >= l.negativeMin - SetpointTolerance(l.negativeMin))
            return 0;
        lo = l.low;
        hi = l.negativeMin;
        positionLo = kSliderMinimum;
        positionHi = -z;
    }
    // A segment of no length would divide by zero below.
    if (IsSetpointEqual(hi, lo))
        return 0;
    // With the segment 5 to 100 and a half width of 1000, 52.5 gives 1000 + 9000 * 47.5 / 95 =
    // 5500.
    const double position = positionLo + (positionHi - positionLo) * ((v - lo) / (hi - lo));
    // std::clamp lets a NaN through, and casting one to int is undefined.
    if (std::isnan(position))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(position, double{kSliderMinimum}, double{kSliderMaximum})));
}

double SetpointRange::SliderPositionToValue(int position) const
{
    if (!IsInOrder())
        return 0.0;
    const SetpointLimits& l = limits_;
    const int pos = std::clamp(position, kSliderMinimum, kSliderMaximum);
    const int z = GetZeroZoneHalfWidth();
    // The comparison is strict, so the zone's edges already belong to the segments and ask for the
    // band's ends.
    if (-z < pos && pos < z)
        return 0.0;
    const bool positive = pos >= 0;
    const int positionLo = positive ? z : kSliderMinimum;
    const int positionHi = positive ? kSliderMaximum : -z;
    const double lo = positive ? l.positiveMin : l.low;
    const double hi = positive ? l.high : l.negativeMin;
    // A 20-pixel slider has a half width of 10000, which leaves both segments without length.
    if (positionHi == positionLo)
        return 0.0;
    // The fraction first, so wide limits cannot overflow.
    const double fraction = double(pos - positionHi) / double(positionHi - positionLo);
    // The fraction runs from -1 to 0, measured back from the segment's upper end: position 5500
    // gives 100 - 0.5 * 95 = 52.5.
    return hi + fraction * (hi - lo);
}

// Going up through a band from -7 by 5, successive steps stop at negativeMin, then 0, then
// positiveMin. Standing on a stop is tested before crossing it, since the crossing test includes
// its own start and would hold the setpoint there.
double SetpointRange::StepUp(double c, double step) const
{
    const SetpointLimits& l = limits_;
    const bool band = !IsSetpointZero(l.negativeMin);
    if (band && IsSetpointEqual(c, l.negativeMin))
        return 0.0;
    double n = c + step;
    if (band && IsBetweenWithTolerance(c, l.negativeMin, n))
        return l.negativeMin;
    if (IsSetpointZero(c)) {
        if (!IsSetpointZero(l.positiveMin))
            n = l.positiveMin;
    } else if (IsBetweenWithTolerance(c, 0.0, n)) {
        return 0.0;
    }
    return n >= l.high - SetpointTolerance(l.high) ? l.high : n;
}

// The mirror of StepUp: from 7 the stops are positiveMin, 0 and negativeMin, and the result ends
// at low.
double SetpointRange::StepDown(double c, double step) const
{
    const SetpointLimits& l = limits_;
    const bool band = !IsSetpointZero(l.positiveMin);
    if (band && IsSetpointEqual(c, l.positiveMin))
        return 0.0;
    const double n = c - step;
    if (band && IsBetweenWithTolerance(n, l.positiveMin, c))
        return l.positiveMin;
    if (IsSetpointZero(c)) {
        if (!IsSetpointZero(l.negativeMin))
            return l.negativeMin;
    } else if (IsBetweenWithTolerance(n, 0.0, c)) {
        return 0.0;
    }
    return n <= l.low + SetpointTolerance(l.low) ? l.low : n;
}

double SetpointRange::ValueForKey(SetpointKey key, bool ctrl, bool shift, double c) const
{
    const double s = StepFactor(ctrl, shift);
    switch (key) {
    case SetpointKey::kHome: return limits_.low;
    case SetpointKey::kEnd: return limits_.high;
    case SetpointKey::kZero: return 0.0;
    // Half of the limit on the current side; 0 counts as positive.
    case SetpointKey::kFive: return c < 0.0 ? 0.5 * limits_.low : 0.5 * limits_.high;
    case SetpointKey::kRight: return StepUp(c, 0.1 * s);
    case SetpointKey::kUp: return StepUp(c, 0.5 * s);
    case SetpointKey::kPageUp: return StepUp(c, s);
    // With Ctrl the step is 0.1 * 5, so 10 goes to 9.5.
    case SetpointKey::kLeft: return StepDown(c, 0.1 * s);
    case SetpointKey::kDown: return StepDown(c, 0.5 * s);
    case SetpointKey::kPageDown: return StepDown(c, s);
    }
    return c;
}

} // namespace panels
