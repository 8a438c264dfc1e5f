#pragma once

// What the setpoint items decide without a window: the legal setpoints
// (0, the negative segment [L, Nn] and the positive segment [Np, H]), the
// slider's two linear segments around its zero zone, the steps that never
// skip 0 or the ends of the forbidden band, and the keys of the slider.

#include <optional>

namespace panels {

struct SetpointLimits {
    double low = -100.0;        // L
    double negativeMin = 0.0;   // Nn, the negative setpoint of smallest magnitude
    double positiveMin = 0.0;   // Np, the positive setpoint of smallest magnitude
    double high = 100.0;        // H
};

// The slider keys; the digits are those of the main keyboard.
enum class SetpointKey { kHome, kEnd, kZero, kFive, kRight, kUp, kPageUp, kLeft, kDown, kPageDown };

class SetpointRange {
public:
    static constexpr int kSliderMinimum = -10000;
    static constexpr int kSliderMaximum = 10000;

    // sliderWidth is the slider's client width in pixels; 0 or less has no
    // zero zone.
    SetpointRange(const SetpointLimits& limits, int sliderWidth);

    // L <= Nn <= 0 <= Np <= H with every limit finite. Otherwise the slider
    // stays at its centre and asks for 0.
    bool IsInOrder() const;

    // x rounded to one decimal (halves up), then 0 when zero, else moved to
    // the nearest end of its segment. Nothing for a NaN; 0 whenever a limit
    // is not finite, since then no other setpoint is known to be safe.
    std::optional<double> SetSetpoint(double x) const;

    // Half the width of the zero zone in slider units: about 20 pixels.
    int GetZeroZoneHalfWidth() const;
    // The slider position that shows v; the centre for values in the band,
    // for anything not finite and for limits out of order; at most the
    // slider's ends.
    int ValueToSliderPosition(double v) const;
    // The setpoint a slider position asks for, unrounded; 0 in the zero zone.
    double SliderPositionToValue(int position) const;

    // One step up or down from the current setpoint c.
    double StepUp(double c, double step) const;
    double StepDown(double c, double step) const;

    // The setpoint a key asks for from c, before SetSetpoint's clamping.
    // The step factor is 1, 5 with Ctrl, 10 with Shift and 25 with both.
    double ValueForKey(SetpointKey key, bool ctrl, bool shift, double c) const;

    const SetpointLimits& Limits() const { return limits_; }

private:
    SetpointLimits limits_;
    int sliderWidth_;
};

// The tolerance comparisons of the setpoint: |r| x 2^-23 + 2^-126 around r.
bool IsSetpointZero(double x);

} // namespace panels
