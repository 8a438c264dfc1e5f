/*
 * Works out rectangles, lines and bars as plain pixel coordinates and leaves the painting to the
 * caller. The grid takes the smaller of the two sides' sub-division counts and spreads its lines
 * over inclusive pixel positions. Since a line's end point isn't painted, several ends lie one
 * pixel past the last one wanted. The range bar first turns fractions into clamped pixel columns,
 * then decides between a bar, overflow markers or both.
 */
#include "zk/draw/draw_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zk {

void InflateRect(Rect& r, int left, int top, int right, int bottom)
{
    r.x -= left;
    r.y -= top;
    r.width += left + right;
    r.height += top + bottom;
}

void DeflateRect(Rect& r, int left, int top, int right, int bottom)
{
    InflateRect(r, -left, -top, -right, -bottom);
}

int GridSubdivisions(int length)
{
    if (length >= 2000)
        return 10;
    if (length >= 1000)
        return 5;
    if (length >= 400)
        return 2;
    return 0;
}

namespace {

// i × (length − 1) / n in unsigned arithmetic, as the lines are spread.
int Spread(unsigned i, int length, unsigned n)
{
    // The product is formed in 64 bits before the division, so i = n lands exactly on length − 1,
    // and 1 × 299 / 10 gives 29.
    return static_cast<int>(std::uint64_t{i} * static_cast<std::uint32_t>(length - 1) / n);
}

} // namespace

std::vector<GridLine> GridLines(const Rect& r)
{
    std::vector<GridLine> lines;
    if (r.width <= 0 || r.height <= 0)
        return lines;
    const unsigned sub = static_cast<unsigned>(std::min(GridSubdivisions(r.height), GridSubdivisions(r.width)));
    const unsigned n = sub == 0 ? 10 : 10 * sub;
    const auto isMain = [sub](unsigned i) { return sub == 0 || i % sub == 0; };
    lines.reserve(2 * (n + 1));
    for (unsigned i = 0; i <= n; ++i) {
        const int y = r.y + Spread(i, r.height, n);
        lines.push_back({{{r.x, y}, {r.x + r.width - 1, y}}, isMain(i)});
    }
    for (unsigned i = 0; i <= n; ++i) {
        const int x = r.x + Spread(i, r.width, n);
        // The top and bottom rows already belong to horizontal lines, so the inner vertical lines
        // skip them. Horizontal lines stop one pixel before the last column, which the final
        // vertical line therefore paints in full, corners included.
        const Line line = i < n ? Line{{x, r.y + 1}, {x, r.y + r.height - 1}} : Line{{x, r.y}, {x, r.y + r.height}};
        lines.push_back({line, isMain(i)});
    }
    return lines;
}

std::array<Line, 2> CrossMarkerLines(const Point& at)
{
    return {Line{{at.x - 5, at.y}, {at.x + 6, at.y}}, Line{{at.x, at.y - 5}, {at.x, at.y + 6}}};
}

GroundMarker GroundMarkerLines(const Rect& r)
{
    const int g = r.height * 22 / 100;
    const int half = r.width / 2;
    const int a = half * 60 / 100;
    const int b = half * 30 / 100;
    const int cx = (2 * r.x - 1 + r.width) / 2;
    const int yb = r.y + r.height - 1 - 2 * g;
    const int bottom = r.y + r.height - 1;
    return {{Line{{cx, r.y}, {cx, yb}}, Line{{r.x, yb}, {r.x + r.width - 1, yb}},
             Line{{cx - a, yb + g}, {cx + a + 1, yb + g}}, Line{{cx - b, bottom}, {cx + b + 1, bottom}}},
            Point{cx, r.y}};
}

RangeBar LayOutRangeBar(const Rect& r, double length, double start)
{
    RangeBar result;
    // The negated comparison turns down a NaN length too; the sum catches a NaN start and
    // infinities that cancel out.
    if (r.height <= 4 || r.width <= 4 || !(length >= 0.0) || std::isnan(start + length))
        return result;
    Rect inner = r;
    DeflateRect(inner, 2, 2, 2, 2);
    const int d = inner.width - 1;
    // Only the order against 0 and d matters, so far-out ends are clamped
    // before they become integers.
    const auto toPixel = [d](double fraction) {
        const double pixel = std::trunc(fraction * d);
        // With d = 0 an infinite fraction gives NaN, which has no defined conversion to int, so it
        // counts as column 0.
        return std::isnan(pixel) ? 0 : static_cast<int>(std::clamp(pixel, -1.0, d + 1.0));
    };
    const int end = toPixel(start + length);
    const int begin = toPixel(start);
    if (end < 0) {
        result.leftMarker = Rect{inner.x - 1, inner.y, 2, inner.height};
        return result;
    }
    if (begin > d) {
        result.rightMarker = Rect{inner.x + inner.width, inner.y, 2, inner.height};
        return result;
    }
    const int left = std::max(begin, 0);
    // Both ends are inclusive, hence the + 1: columns 74 to 99 make a width of 26.
    result.bar = Rect{inner.x + left, inner.y, std::min(end, d) - left + 1, inner.height};
    if (begin < 0)
        result.leftMarker = Rect{inner.x - 1, inner.y, 2, inner.height};
    if (end > d)
        result.rightMarker = Rect{inner.x + inner.width, inner.y, 2, inner.height};
    return result;
}

} // namespace zk
