#pragma once

// Where a pie stands in its area and which angles its slices span.

#include "charts/core/charts_types.h"

#include <vector>

namespace charts {

struct PieGeometry {
    double cx = 0;
    double cy = 0;
    double radius = 0;
    double innerRadius = 0;

    // Too small an area leaves no pie to paint or hit.
    bool IsDrawable() const { return radius > 0; }
};

// The centre lies 2 pixels left of and above the middle (integer halving);
// the radius leaves room for half the outline.
PieGeometry ComputePieGeometry(ChartsSize size, unsigned outlineWidth, unsigned cutoutPercentage);

struct PieSpan {
    double start = 0;
    double end = 0;
};

// Clockwise from 3 o'clock, each slice its share of the whole turn. The
// angles are cumulative shares, so the last slice ends exactly at 2 pi;
// negative, NaN and infinite values span no angle.
std::vector<PieSpan> ComputePieSpans(const std::vector<double>& values);

} // namespace charts
