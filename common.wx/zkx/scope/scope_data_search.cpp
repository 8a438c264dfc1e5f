// Nearest-sample searches and roll mode's trims of the data set.
#include "zkx/scope/scope_data.h"

#include <algorithm>
#include <cmath>

namespace zkx {

std::int64_t ScopeData::FindSampleByTime(double seconds) const
{
    if (capacity_ == 0 || GetSampleCount() == 0)
        return -1;
    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::uint32_t last = rawData_.GetLastSampleIndex();
    // Also refuses NaN.
    if (!(seconds >= GetSampleTime(first) && seconds <= GetSampleTime(last)))
        return -1;
    std::uint32_t low = first;
    std::uint32_t high = last;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (GetSampleTime(middle) < seconds)
            low = middle + 1;
        else
            high = middle;
    }
    if (low != first && GetSampleTime(low) - seconds > seconds - GetSampleTime(low - 1))
        return low - 1;
    return low;
}

std::int64_t ScopeData::FindSampleByTimeStamp(std::int64_t timeStamp) const
{
    if (capacity_ == 0 || GetSampleCount() == 0)
        return -1;
    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::uint32_t last = rawData_.GetLastSampleIndex();
    const auto stampOf = [this](std::uint32_t index) {
        return static_cast<std::uint64_t>(rawData_.GetTimeStamp(index));
    };
    const auto wanted = static_cast<std::uint64_t>(timeStamp);
    if (wanted < stampOf(first) || wanted > stampOf(last))
        return -1;
    std::uint32_t low = first;
    std::uint32_t high = last;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (stampOf(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    if (low != first && stampOf(low) - wanted > wanted - stampOf(low - 1))
        return low - 1;
    return low;
}

std::int64_t ScopeData::FindPlotPointByX(std::int32_t x) const
{
    if (plotPointCount_ == 0)
        return -1;
    const PlotPoint* points = ChannelPoints(usedChannels_.empty() ? 0 : usedChannels_.front());
    if (GetZeroX() > x || points[plotPointCount_ - 1].x < x)
        return -1;
    std::uint32_t low = 0;
    std::uint32_t high = plotPointCount_ - 1;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (points[middle].x < x)
            low = middle + 1;
        else
            high = middle;
    }
    // 64-bit: coordinates span up to 2^31 each way.
    if (low != 0 && std::int64_t{x} - points[low - 1].x < std::int64_t{points[low].x} - x)
        --low;
    return std::int64_t{firstPlottedIndex_} + low;
}

void ScopeData::TrimBefore(std::int64_t found, bool beyond)
{
    if (found < 0)
        return;
    rawData_.DiscardBefore(static_cast<std::uint32_t>(found + (beyond ? 1 : 0)));
}

void ScopeData::TrimToDuration()
{
    if (GetSampleCount() == 0)
        return;
    const double keep = duration_ + durationTolerance_;
    const double lastTime = GetLastSampleTime();
    if (keep > lastTime)
        return;
    const std::int64_t found = FindSampleByTime(lastTime - duration_);
    if (found < 0)
        return;
    TrimBefore(found, lastTime - GetSampleTime(static_cast<std::uint32_t>(found)) > keep);
}

void ScopeData::TrimToDurationByClock()
{
    if (GetSampleCount() == 0)
        return;
    const double keep = duration_ + durationTolerance_;
    const auto now = static_cast<std::int64_t>(clock_->Wall());
    // Signed: a wall clock set back before the recording trims nothing.
    if (keep > static_cast<double>(now - rawData_.GetFirstTimeStamp()) * 1e-7)
        return;
    const double span = duration_ * 1e7;
    const std::int64_t back = span > 0.0 ? static_cast<std::int64_t>(std::min(span, 9e18)) : 0;
    const std::int64_t found = FindSampleByTimeStamp(now - back);
    if (found < 0)
        return;
    const std::int64_t stamp = rawData_.GetTimeStamp(static_cast<std::uint32_t>(found));
    TrimBefore(found, static_cast<double>(now - stamp) * 1e-7 > keep);
}

} // namespace zkx
