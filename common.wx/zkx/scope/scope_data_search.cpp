// Nearest-sample searches and roll mode's trims of the data set.
#include "zkx/scope/scope_data.h"

#include <algorithm>
#include <cmath>

namespace zkx {

namespace {

// The index from first to last whose key is nearest to wanted, keys rising
// with the index and wanted within them; the later of two equally near.
template <typename Key, typename KeyOf>
std::int64_t NearestIndex(std::uint32_t first, std::uint32_t last, Key wanted, KeyOf&& keyOf)
{
    // Halves the range down to the first index whose key is not below wanted. The key at last is
    // never asked for, which is why wanted must not exceed it.
    std::uint32_t low = first;
    std::uint32_t high = last;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (keyOf(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    // Both differences are zero or more, so unsigned keys work too. With keys 0, 1, 2, 4 and
    // wanted 3, low is 3 and 1 > 1 fails, so the later index stays; wanted 2.9 gives 1.1 > 0.9 and
    // index 2.
    if (low != first && keyOf(low) - wanted > wanted - keyOf(low - 1))
        return low - 1;
    return low;
}

} // namespace

// Seconds count from the first held sample. Outside the held times the answer is -1, not the
// nearest end.
std::int64_t ScopeData::FindSampleByTime(double seconds) const
{
    if (capacity_ == 0 || GetSampleCount() == 0)
        return -1;
    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::uint32_t last = rawData_.GetLastSampleIndex();
    // Also refuses NaN.
    if (!(seconds >= GetSampleTime(first) && seconds <= GetSampleTime(last)))
        return -1;
    return NearestIndex(first, last, seconds, [this](std::uint32_t index) { return GetSampleTime(index); });
}

std::int64_t ScopeData::FindSampleByTimeStamp(std::int64_t timeStamp) const
{
    if (capacity_ == 0 || GetSampleCount() == 0)
        return -1;
    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::uint32_t last = rawData_.GetLastSampleIndex();
    // Unsigned, as the stamps are compared.
    const auto stampOf = [this](std::uint32_t index) {
        return static_cast<std::uint64_t>(rawData_.GetTimeStamp(index));
    };
    const auto wanted = static_cast<std::uint64_t>(timeStamp);
    if (wanted < stampOf(first) || wanted > stampOf(last))
        return -1;
    return NearestIndex(first, last, wanted, stampOf);
}

std::int64_t ScopeData::FindPlotPointByX(std::int32_t x) const
{
    if (plotPointCount_ == 0)
        return -1;
    // Every channel's points carry the x coordinates, even an unused one's, so channel 0 serves
    // when none is used.
    const PlotPoint* points = ChannelPoints(usedChannels_.empty() ? 0 : usedChannels_.front());
    if (GetZeroX() > x || points[plotPointCount_ - 1].x < x)
        return -1;
    // 64-bit: coordinates span up to 2^30 each way.
    const std::int64_t found = NearestIndex(0, plotPointCount_ - 1, std::int64_t{x},
                                            [points](std::uint32_t n) { return std::int64_t{points[n].x}; });
    // The search counts points from 0: position 1 in a plot that starts at sample 2 is sample 3.
    return std::int64_t{firstPlottedIndex_} + found;
}

// With beyond set, the found sample goes too; otherwise it becomes the first one kept.
void ScopeData::TrimBefore(std::int64_t found, bool beyond)
{
    if (found < 0)
        return;
    rawData_.DiscardBefore(static_cast<std::uint32_t>(found + (beyond ? 1 : 0)));
}

// With duration 10, tolerance 0.05 and samples at 0, 1, 2, 3 and 12.3 s, the cut is at 2.3 s. The
// nearest sample, at 2 s, lies 10.3 s back, more than 10.05, so the one at 3 s becomes the first.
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
    // In 100 ns ticks, 1 s being 10,000,000. The bound keeps the conversion to 64 bits defined for
    // huge durations; a negative or NaN duration counts as 0.
    const double span = duration_ * 1e7;
    const std::int64_t back = span > 0.0 ? static_cast<std::int64_t>(std::min(span, 9e18)) : 0;
    const std::int64_t found = FindSampleByTimeStamp(now - back);
    if (found < 0)
        return;
    const std::int64_t stamp = rawData_.GetTimeStamp(static_cast<std::uint32_t>(found));
    TrimBefore(found, static_cast<double>(now - stamp) * 1e-7 > keep);
}

} // namespace zkx
