// The plot points of the data set, kept up to date incrementally: per update
// only the new samples get coordinates unless a setting asks for a replot.
#include "zkx/scope/scope_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zkx {

namespace {

// Samples and settings come from files too: a NaN or a coordinate far off
// the plot still has to become a pixel, one that drawing code can offset
// and long recordings at a fine time base can reach without overflowing.
std::int32_t PlotCoordinate(double position)
{
    constexpr double kLimit = 1 << 30;
    if (std::isnan(position))
        return 0;
    return static_cast<std::int32_t>(std::floor(std::clamp(position, -kLimit, kLimit)));
}

double TicksAfter(std::int64_t stamp, std::int64_t first)
{
    return stamp <= first ? 0.0
                          : static_cast<double>(static_cast<std::uint64_t>(stamp) - static_cast<std::uint64_t>(first));
}

const ColumnEnvelope& NoColumns()
{
    static const ColumnEnvelope none;
    return none;
}

} // namespace

void ScopeData::SetPlotSize(std::int32_t width, std::int32_t height)
{
    if (width != plotWidth_) {
        replotAll_ = true;
        for (ColumnEnvelope& envelope : envelopes_)
            envelope.Resize(width);
    }
    if (height != plotHeight_)
        std::fill(channelReplot_.begin(), channelReplot_.end(), true);
    plotWidth_ = width;
    plotHeight_ = height;
}

std::span<const PlotPoint> ScopeData::GetPlotPoints(std::uint32_t channel) const
{
    if (channel >= channelCount_)
        return {};
    return {ChannelPoints(channel), plotPointCount_};
}

const ColumnEnvelope& ScopeData::GetColumnEnvelope(std::uint32_t channel) const
{
    return channel < channelCount_ && IsChannelUsed(channel) ? envelopes_[channel] : NoColumns();
}

void ScopeData::ResetPlot()
{
    plotPointCount_ = 0;
    firstPlottedIndex_ = 0;
    lastPlottedIndex_ = 0;
    std::fill(channelReplot_.begin(), channelReplot_.end(), true);
    std::fill(channelMaximum_.begin(), channelMaximum_.end(), -std::numeric_limits<double>::infinity());
    std::fill(channelMinimum_.begin(), channelMinimum_.end(), std::numeric_limits<double>::infinity());
    for (ColumnEnvelope& envelope : envelopes_)
        envelope.Clear();
    replotAll_ = true;
}

void ScopeData::DropPlotPointsBefore(std::uint32_t absoluteIndex)
{
    if (absoluteIndex > lastPlottedIndex_) {
        ResetPlot();
        firstPlottedIndex_ = absoluteIndex;
        lastPlottedIndex_ = absoluteIndex;
        return;
    }
    const std::uint32_t shift = absoluteIndex - firstPlottedIndex_;
    for (const std::uint32_t channel : usedChannels_) {
        PlotPoint* points = ChannelPoints(channel);
        std::copy(points + shift, points + plotPointCount_, points);
    }
    plotPointCount_ -= shift;
    firstPlottedIndex_ = absoluteIndex;
}

void ScopeData::ComputeX(std::uint32_t from, std::uint32_t last)
{
    const double k = (plotWidth_ - 1) / (divisionsX_ * timePerDiv_);
    const double x0 = GetZeroX();
    const std::int64_t firstStamp = rawData_.GetFirstTimeStamp();
    for (std::uint64_t block = from; block <= last; block += kBlockSamples) {
        const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlockSamples, last - block + 1));
        const auto blockStart = static_cast<std::uint32_t>(block);
        const std::span<std::int64_t> stamps(stampBlock_.data(), count);
        rawData_.CopyTimeStamps(blockStart, stamps);
        const std::size_t offset = blockStart - firstPlottedIndex_;
        // x first into channel 0's points, then copied: one conversion per
        // sample however many channels there are.
        PlotPoint* target = ChannelPoints(0) + offset;
        for (std::uint32_t n = 0; n < count; ++n)
            target[n].x = PlotCoordinate(TicksAfter(stamps[n], firstStamp) * 1e-7 * k + x0);
        for (std::uint32_t channel = 1; channel < channelCount_; ++channel) {
            PlotPoint* points = ChannelPoints(channel) + offset;
            for (std::uint32_t n = 0; n < count; ++n)
                points[n].x = target[n].x;
        }
    }
}

void ScopeData::ComputeY(std::uint32_t channel, std::uint32_t from, std::uint32_t last)
{
    const double ky = (1 - plotHeight_) / (divisionsY_ * channelScale_[channel]);
    const double y0 = GetZeroY(channel);
    PlotPoint* points = ChannelPoints(channel);
    for (std::uint64_t block = from; block <= last; block += kBlockSamples) {
        const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlockSamples, last - block + 1));
        const auto blockStart = static_cast<std::uint32_t>(block);
        const std::span<double> values(valueBlock_.data(), count);
        rawData_.CopySamples(channel, blockStart, values, 0.0);
        PlotPoint* target = points + (blockStart - firstPlottedIndex_);
        for (std::uint32_t n = 0; n < count; ++n)
            target[n].y = PlotCoordinate(values[n] * ky + y0);
    }
}

void ScopeData::TakeExtremes(std::uint32_t channel, std::uint32_t from, std::uint32_t last)
{
    double maximum = channelMaximum_[channel];
    double minimum = channelMinimum_[channel];
    for (std::uint64_t block = from; block <= last; block += kBlockSamples) {
        const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlockSamples, last - block + 1));
        const std::span<double> values(valueBlock_.data(), count);
        rawData_.CopySamples(channel, static_cast<std::uint32_t>(block), values, 0.0);
        // NaN compares false both ways and so changes neither.
        for (const double value : values) {
            if (value > maximum)
                maximum = value;
            if (value < minimum)
                minimum = value;
        }
    }
    channelMaximum_[channel] = maximum;
    channelMinimum_[channel] = minimum;
}

void ScopeData::AutoScale(std::uint32_t channel)
{
    const double maximum = channelMaximum_[channel];
    const double minimum = channelMinimum_[channel];
    // Each step must raise the scale: one that cannot (infinity) ends the
    // widening instead of looping for ever.
    const auto stepUp = [this, channel] {
        const double before = channelScale_[channel];
        StepUpChannelScale(channel);
        channelReplot_[channel] = true;
        return channelScale_[channel] != before;
    };
    if (GetChannelTop(channel) > 0.0 && GetChannelBottom(channel) < 0.0) {
        while ((maximum > GetChannelTop(channel) || minimum < GetChannelBottom(channel)) && stepUp()) {
        }
        return;
    }
    while (maximum - minimum > GetChannelTop(channel) - GetChannelBottom(channel) && stepUp()) {
    }
    const double scale = channelScale_[channel];
    double position = channelPosition_[channel];
    if (maximum > GetChannelTop(channel))
        position = 5.0 - std::ceil(2.0 * maximum / scale) * 0.5;
    else if (minimum < GetChannelBottom(channel))
        position = -5.0 - std::floor(2.0 * minimum / scale) * 0.5;
    SetChannelPosition(channel, position);
    channelInfos_[channel].offset = position;
}

std::int32_t ScopeData::UpdatePlotPoints()
{
    rawData_.Flush(rollMode_);
    if (GetSampleCount() == 0) {
        // Points of samples no longer held (a clear, a discard) must not
        // stay on the screen until the next sample comes.
        if (plotPointCount_ != 0)
            ResetPlot();
        return changeCounter_;
    }
    if (rollMode_) {
        if (state_ == eScopeRunning)
            TrimToDurationByClock();
        else
            TrimToDuration();
        // A recording that stalled longer than the duration keeps nothing.
        if (GetSampleCount() == 0) {
            ResetPlot();
            return changeCounter_;
        }
    }

    UpdateUsedChannels();
    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::uint32_t last = rawData_.GetLastSampleIndex();
    // A clear starts the indices again; the count tells even when the store
    // was refilled past the old last index since the last update.
    const std::uint64_t clears = rawData_.GetClearCount();
    if (clears != plottedClearCount_ || lastPlottedIndex_ > last || first < firstPlottedIndex_) {
        ResetPlot();
        plottedClearCount_ = clears;
    }

    std::uint32_t start = lastPlottedIndex_ + 1;
    if (plotPointCount_ == 0) {
        start = first;
        firstPlottedIndex_ = first;
    } else if (first > firstPlottedIndex_) {
        DropPlotPointsBefore(first);
        if (plotPointCount_ == 0)
            start = first;
        // Times count from the first held sample, so all of them moved.
        replotAll_ = true;
    }

    const bool allX = replotAll_;
    if (allX || start <= last)
        ComputeX(allX ? first : start, last);
    replotAll_ = false;
    const std::uint32_t count = last - first + 1;
    for (const std::uint32_t channel : usedChannels_) {
        if (start <= last)
            TakeExtremes(channel, start, last);
        if (autoScale_)
            AutoScale(channel);
        const bool allY = channelReplot_[channel];
        if (allY || start <= last)
            ComputeY(channel, allY ? first : start, last);
        channelReplot_[channel] = false;

        ColumnEnvelope& envelope = envelopes_[channel];
        const PlotPoint* points = ChannelPoints(channel);
        if (allX || allY || start == first) {
            envelope.Clear();
            envelope.Fold({points, count});
        } else if (start <= last) {
            envelope.Fold({points + (start - first), last - start + 1});
        }
    }

    lastPlottedIndex_ = last;
    plotPointCount_ = count;
    return changeCounter_;
}

} // namespace zkx
