#include "scope/model/scope_trace_path.h"

#include <algorithm>
#include <cmath>

namespace scope {

namespace {

// Far enough above and below the plot that a line cut there crosses the
// plot's rows in the same columns as the uncut one.
constexpr int kGuard = 1 << 16;

bool Inside(const zkx::PlotPoint& p, const PathBox& box)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

zkx::PlotPoint Clamped(const zkx::PlotPoint& p, const PathBox& box)
{
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

// Narrows [t0, t1] to where p + t * d lies on the inner side of one edge
// (Liang-Barsky); false when nothing is left.
bool ClipEdge(double p, double q, double& t0, double& t1)
{
    if (p == 0.0)
        return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
        if (t > t1)
            return false;
        t0 = std::max(t0, t);
    } else {
        if (t < t0)
            return false;
        t1 = std::min(t1, t);
    }
    return true;
}

zkx::PlotPoint At(const zkx::PlotPoint& a, double dx, double dy, double t, const PathBox& box)
{
    const zkx::PlotPoint p{static_cast<int>(std::lround(a.x + dx * t)), static_cast<int>(std::lround(a.y + dy * t))};
    return Clamped(p, box);
}

void Append(std::vector<zkx::PlotPoint>& path, const zkx::PlotPoint& p)
{
    if (path.empty() || path.back() != p)
        path.push_back(p);
}

} // namespace

PathBox PlotPathBox(int width, int height)
{
    return {-1, -kGuard, std::max(0, width), std::max(0, height) + kGuard};
}

std::span<const zkx::PlotPoint> TracePath::FromEnvelope(const zkx::ColumnEnvelope& envelope, int width, int height)
{
    raw_.clear();
    if (const zkx::PlotPoint* left = envelope.LastLeft())
        raw_.push_back(*left);
    const auto columns = envelope.Columns();
    const std::size_t count = std::min(columns.size(), static_cast<std::size_t>(std::max(0, width)));
    for (std::size_t x = 0; x < count; ++x) {
        const zkx::ColumnExtent& column = columns[x];
        if (column.IsEmpty())
            continue;
        const int at = static_cast<int>(x);
        for (const int y : {column.first, column.min, column.max, column.last})
            Append(raw_, {at, y});
    }
    if (const zkx::PlotPoint* right = envelope.FirstRight())
        raw_.push_back(*right);
    return Cut(raw_, PlotPathBox(width, height));
}

std::span<const zkx::PlotPoint> TracePath::FromPoints(std::span<const zkx::PlotPoint> points, int width, int height)
{
    return Cut(points, PlotPathBox(width, height));
}

std::span<const zkx::PlotPoint> TracePath::Cut(std::span<const zkx::PlotPoint> raw, const PathBox& box)
{
    cut_.clear();
    if (raw.size() == 1)
        Append(cut_, Clamped(raw[0], box));
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const zkx::PlotPoint& a = raw[i - 1];
        const zkx::PlotPoint& b = raw[i];
        if (Inside(a, box) && Inside(b, box)) {
            Append(cut_, a);
            Append(cut_, b);
            continue;
        }
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        double t0 = 0.0;
        double t1 = 1.0;
        if (ClipEdge(-dx, a.x - static_cast<double>(box.left), t0, t1) &&
            ClipEdge(dx, static_cast<double>(box.right) - a.x, t0, t1) &&
            ClipEdge(-dy, a.y - static_cast<double>(box.top), t0, t1) &&
            ClipEdge(dy, static_cast<double>(box.bottom) - a.y, t0, t1)) {
            Append(cut_, At(a, dx, dy, t0, box));
            Append(cut_, At(a, dx, dy, t1, box));
        } else {
            // Wholly outside: both ends on the box's border, on the same side
            // as the pieces before and after, so the join stays outside.
            Append(cut_, Clamped(a, box));
            Append(cut_, Clamped(b, box));
        }
    }
    return cut_;
}

} // namespace scope
