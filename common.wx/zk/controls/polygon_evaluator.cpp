/*
 * Turns a stream of value pairs into pixel polylines cut to a plot rectangle. The plot and then
 * the curve's range are set first; Process maps each pair, joins it to the previous finite one and
 * passes the segment through ClipSegment to the polylines. Mapping happens as pairs arrive, so a
 * changed plot or range needs them processed again.
 */
#include "zk/controls/polygon_evaluator.h"

#include <algorithm>
#include <cmath>

namespace zk {

namespace {

// The caller must keep v within int32_t, since the cast is undefined beyond it; the callers here
// clamp first.
int32_t ToPixel(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

double Fraction(double v, double minimum, double maximum)
{
    return maximum == minimum ? v : (v - minimum) / (maximum - minimum);
}

} // namespace

// Treats the segment as start + t * (dx, dy) and lets each border narrow the range t0..t1. From x
// = -10 to 30 in a box 0..20, the left border gives t0 = 0.25 and the right one t1 = 0.75, so x
// runs from 0 to 20.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    double t0 = 0.0;
    double t1 = 1.0;
    int entering = -1;
    int leaving = -1;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The difference of two finite ends can still overflow, and infinity would turn the later
    // products into NaN.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    const double border[4] = {left, right, top, bottom};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this border: the segment is either wholly beyond it or not limited by it,
        // and there is nothing to divide by.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment crosses this border inwards, so it can only move the
        // start; a positive one moves the end.
        if (p[i] < 0.0) {
            if (r > t0) {
                t0 = r;
                entering = i;
            }
        } else if (r < t1) {
            t1 = r;
            leaving = i;
        }
        // Equal parameters pass, so a segment that just touches a corner survives as one point.
        if (t0 > t1)
            return false;
    }
    // A cut end lies on its border exactly; from far away the parameter alone
    // would lose the pixels to rounding.
    auto place = [&](int side, double t, double& x, double& y) {
        // No border cut this end, so it keeps its exact coordinates.
        if (side < 0)
            return;
        x = x0 + t * dx;
        y = y0 + t * dy;
        if (side < 2)
            x = border[side];
        else
            y = border[side];
    };
    // Both ends are worked out in copies because place reads x0 and y0 by reference; storing the
    // new start first would shift the end.
    double sx = x0, sy = y0, ex = x1, ey = y1;
    place(entering, t0, sx, sy);
    place(leaving, t1, ex, ey);
    x0 = sx;
    y0 = sy;
    x1 = ex;
    y1 = ey;
    return true;
}

PolygonEvaluator::PolygonEvaluator(uint32_t capacity) : capacity_(std::min(capacity, kMaxCapacity)) {}

void PolygonEvaluator::SetCurve(const CurveRange& range)
{
    range_ = range;
    haveCurve_ = true;
    // Dropping the previous point keeps the new curve from being joined to the old one.
    pointCount_ = 0;
    havePrevious_ = false;
    haveLast_ = false;
    polylines_.clear();
}

void PolygonEvaluator::Map(const DoubleValuePair& pair, double& x, double& y) const
{
    // The last column is width - 1: a plot at x 10 and 101 wide puts the maximum at 110.
    const double width = std::max(plot_.width - 1, 0);
    const double height = std::max(plot_.height - 1, 0);
    x = plot_.x + width * Fraction(pair.x, range_.xMinimum, range_.xMaximum);
    y = plot_.y + height * (1.0 - Fraction(pair.y, range_.yMinimum, range_.yMaximum));
}

bool PolygonEvaluator::Process(uint32_t index, uint32_t, const DoubleValuePair& pair)
{
    if (!haveCurve_ || capacity_ == 0)
        return false;
    if (index >= capacity_)
        return true;
    // Counted before the finite test, so a pair that breaks the line still counts.
    pointCount_ = static_cast<int32_t>(index) + 1;
    double x = 0.0;
    double y = 0.0;
    Map(pair, x, y);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        // The next finite point starts afresh, while the last finite point stays available to
        // GetLastPoint.
        havePrevious_ = false;
        return true;
    }
    if (havePrevious_)
        AddSegment(previousX_, previousY_, x, y);
    havePrevious_ = true;
    previousX_ = x;
    previousY_ = y;
    haveLast_ = true;
    lastX_ = x;
    lastY_ = y;
    return true;
}

void PolygonEvaluator::AddSegment(double x0, double y0, double x1, double y1)
{
    // An empty plot would also give std::clamp an upper bound below its lower one, which is
    // undefined.
    if (plot_.width <= 0 || plot_.height <= 0)
        return;
    if (!ClipSegment(x0, y0, x1, y1, plot_.x, plot_.y, plot_.x + plot_.width - 1.0, plot_.y + plot_.height - 1.0))
        return;
    // Far ends lose precision when clipped; they belong on the border.
    auto pixel = [this](double x, double y) {
        return Point{ToPixel(std::clamp(x, double(plot_.x), plot_.x + plot_.width - 1.0)),
                     ToPixel(std::clamp(y, double(plot_.y), plot_.y + plot_.height - 1.0))};
    };
    const Point start = pixel(x0, y0);
    const Point end = pixel(x1, y1);
    // A segment that starts on the pixel where the last one ended extends that polyline; otherwise
    // a new one begins. Each polyline gets its start at creation, so back() always has a point to
    // read.
    if (polylines_.empty() || polylines_.back().back() != start)
        polylines_.push_back({start});
    polylines_.back().push_back(end);
}

bool PolygonEvaluator::GetLastPoint(Point& point) const
{
    if (!haveLast_)
        return false;
    // The cross reaches 6 pixels; held 10 pixels round the plot, a point far
    // out still lands outside it and its cross is clipped away.
    const double x = std::clamp(lastX_, plot_.x - 10.0, plot_.x + plot_.width + 10.0);
    const double y = std::clamp(lastY_, plot_.y - 10.0, plot_.y + plot_.height + 10.0);
    point = Point{ToPixel(x), ToPixel(y)};
    return true;
}

} // namespace zk
