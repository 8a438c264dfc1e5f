/*
 * Works out where a round gauge puts its pointer and markers, in plain arithmetic without drawing.
 * WalkScale steps from the start value to the end value, maps each value to an angle with
 * LinearMap and lets StepNumber and ClassifyMarker decide the marker's weight and number. Nothing
 * here keeps state, and checks are phrased so that NaN fails them.
 */
#include "zk/controls/gauge_geometry.h"

#include <cmath>

namespace zk {

PolarResult PolarPoint(double length, double angle, double centreX, double centreY)
{
    // Sine goes to x and minus cosine to y because angle 0 points up and y grows downwards: length
    // 10 at 90 degrees round (50, 50) gives (60, 50).
    const double x = centreX + length * std::sin(angle);
    const double y = centreY - length * std::cos(angle);
    const double rx = std::floor(x + 0.5);
    const double ry = std::floor(y + 0.5);
    PolarResult result;
    // Converting a double outside the int32_t range is undefined, so huge or NaN positions leave
    // the result all zero.
    if (std::fabs(rx) < 1e9 && std::fabs(ry) < 1e9) {
        result.x = static_cast<int32_t>(rx);
        result.y = static_cast<int32_t>(ry);
        result.remainderX = rx - x;
        result.remainderY = ry - y;
    }
    return result;
}

double LinearMap(double x, double x0, double x1, double y0, double y1)
{
    return (x - x0) * (y1 - y0) / (x1 - x0) + y0;
}

double ScaleTolerance(double x) { return std::fabs(x) * 1.1920928955078125e-07 + 1.1754943508222875e-38; }

double ClampPointerValue(double value, double startValue, double endValue)
{
    const double slack = std::fabs(endValue - startValue) * 0.02;
    const double low = startValue - slack;
    const double high = endValue + slack;
    // NaN fails both comparisons and comes back unchanged.
    if (value < low - ScaleTolerance(low))
        return low;
    if (value > high + ScaleTolerance(high))
        return high;
    return value;
}

int PointerWidth(int radius) { return radius < 200 ? 2 : 5; }

bool StepNumber(double value, double increment, uint64_t& number)
{
    const double steps = std::floor(std::fabs(value) / std::fabs(increment) + 0.001);
    // 1.8e19 lies just below 2^64, which keeps the cast defined; the negated test also turns away
    // the NaN of 0 / 0.
    if (!(steps >= 0.0 && steps < 1.8e19))
        return false;
    number = static_cast<uint64_t>(steps);
    return true;
}

MarkerClass ClassifyMarker(uint64_t n, const MarkerFactors& f)
{
    // Heaviest class first: step 10 is divisible by 10, 5 and 1 and must come out thick. A factor
    // of 0 switches its class off and never reaches the modulo.
    if (f.thick != 0 && n % f.thick == 0)
        return MarkerClass::kThick;
    if (f.medium != 0 && n % f.medium == 0)
        return MarkerClass::kMedium;
    if (f.thin != 0 && n % f.thin == 0)
        return MarkerClass::kThin;
    return MarkerClass::kNone;
}

int MarkerWidth(MarkerClass markerClass, int radius)
{
    const bool large = radius >= 200;
    switch (markerClass) {
    case MarkerClass::kThick: return large ? 5 : 3;
    case MarkerClass::kMedium: return large ? 3 : 2;
    case MarkerClass::kThin: return large ? 2 : 1;
    case MarkerClass::kNone: break;
    }
    return 0;
}

bool HasScale(double startValue, double endValue)
{
    return !std::isnan(startValue) && !std::isnan(endValue) && endValue > startValue + ScaleTolerance(startValue);
}

std::vector<ScaleMark> WalkScale(const ScaleGeometry& s, const MarkerFactors& factors)
{
    std::vector<ScaleMark> marks;
    const double inc = std::fabs(s.increment);
    if (!std::isfinite(s.startValue) || !std::isfinite(s.endValue) || !std::isfinite(inc) || inc <= 1.1754943508222875e-38 ||
        !HasScale(s.startValue, s.endValue))
        return marks;
    const double span = s.endValue - s.startValue;
    // Pixels between neighbours along the arc: radius 135 over 270 degrees is about 636, so
    // increment 1000 on 0..15000 leaves about 42.
    const double arcPerMarker = std::fabs(s.scaleRadius * (s.endAngle - s.startAngle)) * inc / span;
    if (!(arcPerMarker >= 1.0) || !std::isfinite(span) || !(span / inc < kMaxScaleMarks))
        return marks;
    // The tolerance saves the last marker when rounding lifts it past the end, as 3 * 0.1 does
    // against 0.3.
    const double endLimit = s.endValue + ScaleTolerance(s.endValue);
    for (uint64_t k = 0;; ++k) {
        // Multiplying afresh keeps rounding errors from adding up over the steps.
        const double v = s.startValue + static_cast<double>(k) * inc;
        if (!(v <= endLimit))
            break;
        ScaleMark mark;
        mark.value = v;
        mark.angle = LinearMap(v, s.startValue, s.endValue, s.startAngle, s.endAngle);
        uint64_t n = 0;
        // The step number counts from zero, not from the start value: with increment 1 a scale
        // starting at 5 opens with step 5, a medium marker.
        if (StepNumber(v, inc, n)) {
            mark.markerClass = ClassifyMarker(n, factors);
            mark.withNumber = mark.markerClass != MarkerClass::kNone && factors.text != 0 && n % factors.text == 0;
        }
        marks.push_back(mark);
    }
    return marks;
}

} // namespace zk
