#pragma once

// A channel's plot points summed up per pixel column, so that a trace of
// hundreds of thousands of samples draws in time proportional to the plot's
// width. The points of one column share their x, so the path first, lowest,
// highest, last through each column, joined column to column, touches the
// same pixels as the line through every point, as long as x never steps
// back; a trace whose x steps back is flagged and drawn point by point.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace zkx {

struct PlotPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// The y of the first, lowest, highest and last point of one column.
struct ColumnExtent {
    std::int32_t first = 0;
    std::int32_t min = std::numeric_limits<std::int32_t>::max();
    std::int32_t max = std::numeric_limits<std::int32_t>::min();
    std::int32_t last = 0;
    bool IsEmpty() const { return min > max; }
    bool operator==(const ColumnExtent&) const = default;
};

class ColumnEnvelope {
public:
    // Room for columns 0 to width - 1; storage only ever grows.
    void Resize(std::int32_t width);
    // Forgets every point folded in.
    void Clear();
    // Takes a run of points sharing x, summed up by the caller, in drawing
    // order: the plot finds the runs once for all its channels.
    void FoldRun(std::int32_t x, const ColumnExtent& run);

    std::span<const ColumnExtent> Columns() const { return {columns_.data(), width_}; }
    // The last point left of column 0 and the first right of the last
    // column, which the lines into and out of the plot need.
    const PlotPoint* LastLeft() const { return hasLeft_ ? &left_ : nullptr; }
    const PlotPoint* FirstRight() const { return hasRight_ ? &right_ : nullptr; }
    bool StepsBack() const { return stepsBack_; }

private:
    std::vector<ColumnExtent> columns_;
    std::size_t width_ = 0;
    PlotPoint left_;
    PlotPoint right_;
    PlotPoint previous_;
    bool hasLeft_ = false;
    bool hasRight_ = false;
    bool hasPrevious_ = false;
    bool stepsBack_ = false;
};

} // namespace zkx
