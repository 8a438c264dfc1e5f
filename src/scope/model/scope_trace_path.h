#pragma once

// The line a trace is drawn as. A channel's column envelope gives at most
// four points per pixel column (first, lowest, highest, last), joined
// column to column, with the points just left and right of the plot: the
// same pixels as the line through every sample, in time proportional to
// the plot's width. Every path is cut to a box a little larger than the
// plot, so no coordinate reaches a size the drawing library cannot hold.

#include "zkx/scope/scope_column_envelope.h"

#include <span>
#include <vector>

namespace scope {

// The box paths are cut to: one pixel beyond the plot left and right, and
// far above and below it, so that the pixels inside stay those of the
// uncut line.
struct PathBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
PathBox PlotPathBox(int width, int height);

class TracePath {
public:
    // The envelope's path through a plot of that size.
    std::span<const zkx::PlotPoint> FromEnvelope(const zkx::ColumnEnvelope& envelope, int width, int height);
    // The line through every point, for a trace whose x steps back.
    std::span<const zkx::PlotPoint> FromPoints(std::span<const zkx::PlotPoint> points, int width, int height);

private:
    std::span<const zkx::PlotPoint> Cut(std::span<const zkx::PlotPoint> raw, const PathBox& box);

    std::vector<zkx::PlotPoint> raw_;
    std::vector<zkx::PlotPoint> cut_;
};

} // namespace scope
