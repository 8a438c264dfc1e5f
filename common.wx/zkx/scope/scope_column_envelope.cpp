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
    std::int32_t previousX = points.front().x;
    for (const PlotPoint& point : points) {
        stepsBack_ = stepsBack_ || point.x < previousX;
        previousX = point.x;
        if (point.x < 0) {
            left_ = point;
            hasLeft_ = true;
        } else if (point.x >= width) {
            if (!hasRight_) {
                right_ = point;
                hasRight_ = true;
            }
        } else {
            ColumnExtent& column = columns_[static_cast<std::size_t>(point.x)];
            if (column.IsEmpty())
                column.first = point.y;
            column.min = std::min(column.min, point.y);
            column.max = std::max(column.max, point.y);
            column.last = point.y;
        }
    }
    previous_ = points.back();
    hasPrevious_ = true;
}

} // namespace zkx
