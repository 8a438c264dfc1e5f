#include "charts/core/pie_geometry.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

bool Counts(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

PieGeometry ComputePieGeometry(ChartsSize size, unsigned outlineWidth, unsigned cutoutPercentage)
{
    PieGeometry geometry;
    const int cx = size.width / 2 - 2;
    const int cy = size.height / 2 - 2;
    geometry.cx = cx;
    geometry.cy = cy;
    geometry.radius = static_cast<double>(std::min(cx, cy)) - static_cast<double>(outlineWidth / 2);
    geometry.innerRadius = cutoutPercentage * geometry.radius / 100;
    return geometry;
}

std::vector<PieSpan> ComputePieSpans(const std::vector<double>& values)
{
    // Shares of the largest value keep the sum finite for any finite values.
    double largest = 0;
    for (double value : values)
        if (Counts(value))
            largest = std::max(largest, value);

    double total = 0;
    for (double value : values)
        if (Counts(value))
            total += value / largest;

    std::vector<PieSpan> spans;
    spans.reserve(values.size());
    double sum = 0;
    double angle = 0;
    for (double value : values) {
        const double start = angle;
        if (Counts(value)) {
            sum += value / largest;
            // The same additions in the same order end on the total exactly.
            angle = sum == total ? kTwoPi : kTwoPi * (sum / total);
        }
        spans.push_back({start, angle});
    }
    return spans;
}

} // namespace charts
