/*
 * Folds runs of points, given in drawing order, into one extent per pixel column, and keeps the
 * nearest points outside the plot for the lines that cross its edges.
 */
#include "zkx/scope/scope_column_envelope.h"

#include <algorithm>

namespace zkx {

void ColumnEnvelope::Resize(std::int32_t width)
{
    width_ = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (columns_.size() < width_)
        columns_.resize(width_);
    Clear();
}

void ColumnEnvelope::Clear()
{
    // Only the columns in use are reset; Resize clears again before wider ones are used.
    std::fill(columns_.begin(), columns_.begin() + static_cast<std::ptrdiff_t>(width_), ColumnExtent{});
    hasLeft_ = false;
    hasRight_ = false;
    hasPrevious_ = false;
    stepsBack_ = false;
}

void ColumnEnvelope::FoldRun(std::int32_t x, const ColumnExtent& run)
{
    if (hasPrevious_ && x < previous_.x)
        stepsBack_ = true;
    if (x < 0) {
        // Overwritten by each run on the left, so the last one stays, whereas on the right the
        // first one stays.
        left_ = {x, run.last};
        hasLeft_ = true;
    } else if (static_cast<std::size_t>(x) >= width_) {
        if (!hasRight_) {
            right_ = {x, run.first};
            hasRight_ = true;
        }
    } else {
        ColumnExtent& column = columns_[static_cast<std::size_t>(x)];
        // Must be tested before min and max are folded in, as they are what marks a column empty.
        if (column.IsEmpty())
            column.first = run.first;
        column.min = std::min(column.min, run.min);
        column.max = std::max(column.max, run.max);
        column.last = run.last;
    }
    previous_ = {x, run.last};
    hasPrevious_ = true;
}

} // namespace zkx
