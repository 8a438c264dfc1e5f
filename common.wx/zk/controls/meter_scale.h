#pragma once

#include "zk/property/geometry.h"

#include <cstdint>

namespace zk {

// A readable scale for limits lo..hi on a dial height pixels high: a nice
// round end, a marker step by how many pixels a decade step spans, and a
// number every so many markers, so numbers of zeroDotWidth-wide "0." fit.
struct MeterScale {
    bool empty = true;
    double startValue = 0.0;
    double endValue = 0.0;
    double markerIncrement = 0.0;
    int32_t thinFactor = 0;
    int32_t mediumFactor = 0;
    uint32_t thickFactor = 0;
    uint32_t textFactor = 0;
    int32_t textPrecision = 0;
};

// Limits that are NaN, infinite, both zero or that give no span (10, -10)
// give the empty scale: start = end = 0.
MeterScale AutoScale(double lo, double hi, int32_t height, int32_t zeroDotWidth);

// The pointer's way to a new value: 40 % of the rest every tick, then a snap
// to the target once within 0.001 of max(|target|, span), at the latest after
// kMaxTicks ticks. A target that is not finite, or a current value that is
// NaN, is reached at once.
class MeterMotion {
public:
    static constexpr int kMaxTicks = 100;

    // The scale's span, so a target at or near zero also comes to rest.
    void SetSpan(double span) { span_ = span; }
    void SetTarget(double target);
    // One step; true when the pointer has come to rest at the target.
    bool Tick();
    double GetCurrent() const { return current_; }
    double GetTarget() const { return target_; }

private:
    bool AtRest() const;

    double target_ = 0.0;
    double current_ = 0.0;
    double step_ = 0.0;
    double span_ = 0.0;
    int ticks_ = 0;
};

// Hue in degrees, saturation and value 0..1; opaque.
Colour MakeColourFromHSV(double hue, double saturation, double value);

} // namespace zk
