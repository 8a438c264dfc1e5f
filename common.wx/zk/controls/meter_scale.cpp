/*
 * Chooses a readable scale for a meter, moves its pointer and converts HSV colours. AutoScale
 * rounds the larger limit up to a nice end, has SetMarkerTable pick the marker step from the
 * pixels available, and then spaces the numbers. MeterMotion keeps the pointer's state between
 * ticks: SetTarget starts a move and Tick is called until it returns true.
 */
#include "zk/controls/meter_scale.h"

#include "zk/controls/value_display_format.h"

#include <algorithm>
#include <cmath>

namespace zk {

namespace {

void SetMarkerTable(MeterScale& scale, double pixelsPerDecade, double decade)
{
    struct Row {
        double above;
        double incrementFactor;
        int32_t thin;
        int32_t medium;
        uint32_t thick;
    };
    // The first row whose threshold is exceeded wins, so thresholds must fall from row to row. In
    // each row incrementFactor times thick is 1, which puts a thick marker on every decade step.
    static constexpr Row kRows[] = {
        {40.0, 0.1, 1, 5, 10},
        {25.0, 0.2, 1, 0, 5},
        {5.0, 0.5, 0, 1, 2},
    };
    Row chosen{0.0, 1.0, 0, 0, 1};
    for (const Row& row : kRows) {
        if (pixelsPerDecade > row.above) {
            chosen = row;
            break;
        }
    }
    scale.markerIncrement = decade * chosen.incrementFactor;
    scale.thinFactor = chosen.thin;
    scale.mediumFactor = chosen.medium;
    scale.thickFactor = chosen.thick;
}

} // namespace

MeterScale AutoScale(double lo, double hi, int32_t height, int32_t zeroDotWidth)
{
    MeterScale scale;
    const double m = std::max(std::fabs(hi), std::fabs(lo));
    // std::max returns its first argument when the second is NaN, so a NaN lo would not show in m
    // and needs its own test.
    if (!(m > 0.0) || !std::isfinite(m) || std::isnan(lo) || std::isnan(hi))
        return scale;
    double decade = std::pow(10.0, std::floor(std::log10(m)));
    double q = m / decade;
    // A limit at a power of ten would leave a single decade step. For 100 this turns decade 100
    // and q 1 into decade 10 and q 10, which gives ten steps.
    if (q < 1.001) {
        decade /= 10.0;
        q *= 10.0;
    }
    double nice = 0.0;
    if (q <= 1.2)
        nice = 1.2;
    else if (q <= 1.5)
        nice = 1.5;
    else if (q <= 3.0)
        nice = std::ceil(2.0 * q) * 0.5;
    else
        nice = std::ceil(q);
    const double top = decade * nice;
    // Both sides use the same top, so limits -20..80 give -80..80.
    const double start = lo < 0 ? -top : 0.0;
    const double end = hi > 0 ? top : 0.0;
    if (!(decade > 0.0) || !std::isfinite(top) || !(end > start) || !std::isfinite(end - start))
        return scale;
    scale.empty = false;
    scale.startValue = start;
    scale.endValue = end;

    // Pixels per decade step: height 300 with limits 0..1500 has 1.5 steps of 1000 and gives about
    // 424.
    double x = std::max(height, 0) * 3.14 * 0.9 * 0.75 / ((end - start) / decade);
    SetMarkerTable(scale, x, decade);
    // Limits near the smallest doubles leave no representable step.
    if (!(scale.markerIncrement > 0.0))
        return MeterScale{};
    uint32_t unit = scale.thickFactor;
    // On such short scales numbers are counted in single markers, so x becomes the pixels per
    // marker. For 0..1500 that is about 42; with "0." 10 wide it is over 20 but not over 50, hence
    // a number at every second marker.
    if (nice <= 1.5) {
        x /= scale.thickFactor;
        unit = 1;
    }
    const double t = std::max(zeroDotWidth, 0);
    if (x > 5 * t)
        scale.textFactor = unit;
    else if (x > 2 * t)
        scale.textFactor = 2 * unit;
    else if (x > t && (nice >= 5 || nice <= 1.5))
        scale.textFactor = 5 * unit;
    else
        scale.textFactor = 10 * unit;

    // The distance between numbers sets the decimals: 2 * 0.1 = 0.2 needs one.
    const double s = scale.textFactor * scale.markerIncrement;
    if (s < 1 && s > 0)
        scale.textPrecision = std::min(static_cast<int32_t>(-std::floor(std::log10(s))), ValueDisplayFormat::kMaxPrecision);
    return scale;
}

void MeterMotion::SetTarget(double target)
{
    // The current value stays, so a new target in mid-move continues from where the pointer
    // stands, with a full count of ticks.
    target_ = target;
    ticks_ = 0;
}

bool MeterMotion::AtRest() const
{
    if (current_ == target_)
        return true;
    // With target and span both zero the slack is zero too, and the tick limit ends the move.
    const double slack = 0.001 * std::max(std::fabs(target_), std::fabs(span_));
    return std::fabs(current_ - target_) <= slack;
}

bool MeterMotion::Tick()
{
    if (std::isnan(current_) || !std::isfinite(target_) || !std::isfinite(current_)) {
        step_ = 0.0;
        current_ = target_;
        return true;
    }
    step_ = (target_ - current_) * 0.4;
    current_ += step_;
    ++ticks_;
    // Between -1e308 and 1e308 the difference overflows to infinity; the last test then snaps to
    // the target.
    if (AtRest() || ticks_ >= kMaxTicks || !std::isfinite(current_)) {
        current_ = target_;
        step_ = 0.0;
        return true;
    }
    return false;
}

Colour MakeColourFromHSV(double h, double s, double v)
{
    double red = v;
    double green = v;
    double blue = v;
    if (std::fabs(s) >= 2e-6) {
        double f = h / 360.0 * 6.0;
        // Hue 360 wraps to 0, and a NaN hue is taken as 0 as well.
        if (!(f < 6.0))
            f = 0.0;
        // Hues of -60 and below get sector -1, which ends in black, without converting a huge
        // value to int.
        const int i = f > -1.0 ? static_cast<int>(f) : -1;
        const double r = f - i;
        const double p = (1 - s) * v;
        const double q = (1 - r * s) * v;
        const double t = (1 - (1 - r) * s) * v;
        switch (i) {
        case 0: red = v, green = t, blue = p; break;
        case 1: red = q, green = v, blue = p; break;
        case 2: red = p, green = v, blue = t; break;
        case 3: red = p, green = q, blue = v; break;
        case 4: red = t, green = p, blue = v; break;
        case 5: red = v, green = p, blue = q; break;
        default: red = green = blue = 0.0; break;
        }
    }
    auto channel = [](double c) {
        const double scaled = c * 255.0;
        if (!(scaled > -2147483648.0 && scaled < 2147483648.0))
            return uint8_t{0};
        // Fractions are cut off, so 127.5 gives 127, and only the low byte is kept: 256 would give
        // 0.
        return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
    };
    return Colour{channel(red), channel(green), channel(blue), 255};
}

} // namespace zk
