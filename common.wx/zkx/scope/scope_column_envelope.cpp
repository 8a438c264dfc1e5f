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
    std::fill(columns_.begin(), columns_.begin() + static_cast<std::ptrdiff_t>(width_), ColumnExtent{});
    hasLeft_ = false;
    hasRight_ = false;
    hasPrevious_ = false;
    stepsBack_ = false;
}

void ColumnEnvelope::Fold(std::span<const PlotPoint> points)
{
    if (points.empty())
        return;
    if (hasPrevious_ && points.front().x < previous_.x)
        stepsBack_ = true;
    const auto width = static_cast<std::int64_t>(width_);
    const PlotPoint* point = points.data();
    const PlotPoint* const end = point + points.size();
    while (point != end) {
        const std::int32_t x = point->x;
        if (x < 0 || x >= width) {
            if (x < 0) {
                left_ = *point;
                hasLeft_ = true;
            } else if (!hasRight_) {
                right_ = *point;
                hasRight_ = true;
            }
            ++point;
        } else {
            // A run of points in one column, summed up in registers: many
            // samples share a pixel column at real sizes.
            ColumnExtent& column = columns_[static_cast<std::size_t>(x)];
            std::int32_t low = column.min;
            std::int32_t high = column.max;
            if (column.IsEmpty())
                column.first = point->y;
            const PlotPoint* run = point;
            while (run != end && run->x == x)
                ++run;
            for (; point != run; ++point) {
                low = std::min(low, point->y);
                high = std::max(high, point->y);
            }
            column.min = low;
            column.max = high;
            column.last = run[-1].y;
        }
        if (point != end && point->x < point[-1].x)
            stepsBack_ = true;
    }
    previous_ = points.back();
    hasPrevious_ = true;
}

} // namespace zkx
