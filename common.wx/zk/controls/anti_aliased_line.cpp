/*
 * Paints a thick line by walking its longer axis one pixel at a time and blending a short run of
 * pixels across it at each step. Steep lines have x and y swapped up front, and only plot swaps
 * them back, so everything between works on one case.
 */
#include "zk/controls/anti_aliased_line.h"

#include <cmath>
#include <limits>
#include <utility>

namespace zk {

int RoundHalfAway(double value)
{
    const double rounded = value > 0 ? value + 0.5 : value - 0.5;
    // The negated comparison also catches NaN, which would otherwise reach the cast.
    if (!(rounded > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(rounded < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void AntiAliasedLine(RgbImage& image, const Colour& colour, double x0, double y0, double x1, double y1, int width)
{
    if (width < 1 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dx = x1 - x0;
    // dx is now the larger extent, so 0 means that both ends coincide.
    if (dx == 0.0)
        return;
    const double gradient = (y1 - y0) / dx;
    // Measured along the minor axis a slanted line is thicker: a diagonal of width 2 gives 2 *
    // 1.41 = 2.83, so 3.
    const int band = RoundHalfAway(std::sqrt(gradient * gradient + 1.0) * width);
    const int xs = RoundHalfAway(x0);
    const int xe = RoundHalfAway(x1);
    // The image bounds every coordinate worth drawing, so the walk is clipped
    // to them before any pixel is computed.
    const int limit = steep ? image.GetHeight() : image.GetWidth();
    int first = xs + 1;
    int last = xe - 1;
    if (first < -1)
        first = -1;
    if (last > limit)
        last = limit;
    // Upper edge of the band at the first column drawn, after clipping.
    double y = y0 + gradient * (first - x0) - band * 0.5;

    auto plot = [&](int u, double v, double coverage) {
        if (!(v > -2.0) || !(v < static_cast<double>(std::numeric_limits<int>::max())))
            return;
        const int w = static_cast<int>(std::floor(v));
        if (steep)
            image.BlendPixel(w, u, colour, coverage);
        else
            image.BlendPixel(u, w, colour, coverage);
    };
    for (int x = first; x <= last; ++x) {
        const double fraction = y - std::floor(y);
        plot(x, y, 1.0 - fraction);
        for (int i = 1; i < band; ++i)
            plot(x, y + i, 1.0);
        plot(x, y + band, fraction);
        y += gradient;
    }
}

} // namespace zk
