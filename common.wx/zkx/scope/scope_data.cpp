#include "zkx/scope/scope_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zkx {

namespace {

// Samples and settings come from files too: a NaN or a coordinate far off
// the plot still has to become a pixel, one that drawing code can offset
// without overflowing.
std::int32_t PlotCoordinate(double position)
{
    constexpr double kLimit = 1 << 24;
    if (std::isnan(position))
        return 0;
    return static_cast<std::int32_t>(std::floor(std::clamp(position, -kLimit, kLimit)));
}

} // namespace

ScopeData::ScopeData(zk::ScopeRawData& rawData) : rawData_(rawData)
{
    Init();
}

void ScopeData::Init()
{
    channelCount_ = rawData_.GetNoOfChannels();
    capacity_ = rawData_.GetMaxNoOfSamples();
    channelInfos_.assign(channelCount_, ScopeChannelInfo{});
    channelReplot_.assign(channelCount_, true);
    channelScale_.assign(channelCount_, 1.0);
    channelPosition_.assign(channelCount_, 0.0);
    plotPoints_.assign(std::size_t{channelCount_} * capacity_, PlotPoint{});
    plotPoints_.shrink_to_fit();
    comment_.clear();
    timePerDiv_ = 0.1;
    plotWidth_ = 0;
    plotHeight_ = 0;
    divisionsX_ = 10;
    divisionsY_ = 10;
    timeOffset_ = 0.0;
    duration_ = 1.0;
    state_ = eScopeWaitForMotor;
    changeCounter_ = 0;
    durationTolerance_ = 0.05;
    sampleInterval_ = 0.02;
    ResetPlot();
}

void ScopeData::SetTimePerDiv(double seconds)
{
    if (seconds == timePerDiv_)
        return;
    ++changeCounter_;
    timePerDiv_ = seconds;
    replotAll_ = true;
}

void ScopeData::SetTimeOffset(double divisions)
{
    if (divisions == timeOffset_)
        return;
    ++changeCounter_;
    timeOffset_ = divisions;
    replotAll_ = true;
}

void ScopeData::SetDuration(double seconds)
{
    ++changeCounter_;
    duration_ = seconds;
}

void ScopeData::SetSampleInterval(double seconds)
{
    ++changeCounter_;
    sampleInterval_ = seconds;
}

void ScopeData::SetComment(std::wstring comment)
{
    ++changeCounter_;
    comment_ = std::move(comment);
}

const ScopeChannelInfo& ScopeData::GetChannelInfo(std::uint32_t channel) const
{
    static const ScopeChannelInfo outside;
    return channel < channelCount_ ? channelInfos_[channel] : outside;
}

void ScopeData::SetChannelInfo(std::uint32_t channel, const ScopeChannelInfo& info)
{
    if (channel >= channelCount_)
        return;
    ++changeCounter_;
    channelInfos_[channel] = info;
}

double ScopeData::GetChannelScale(std::uint32_t channel) const
{
    return channel < channelCount_ ? channelScale_[channel] : 0.0;
}

void ScopeData::SetChannelScale(std::uint32_t channel, double valuePerDivision)
{
    if (channel >= channelCount_)
        return;
    ++changeCounter_;
    if (channelScale_[channel] != valuePerDivision) {
        channelScale_[channel] = valuePerDivision;
        channelReplot_[channel] = true;
    }
}

double ScopeData::GetChannelPosition(std::uint32_t channel) const
{
    return channel < channelCount_ ? channelPosition_[channel] : 0.0;
}

void ScopeData::SetChannelPosition(std::uint32_t channel, double divisions)
{
    if (channel >= channelCount_)
        return;
    ++changeCounter_;
    if (channelPosition_[channel] != divisions) {
        channelPosition_[channel] = divisions;
        channelReplot_[channel] = true;
    }
}

void ScopeData::SetState(ScopeState state)
{
    if (state == eScopePaused && state_ != eScopePaused) {
        rawData_.Flush(false);
        duration_ = std::ceil(GetLastSampleTime() - durationTolerance_);
    }
    ++changeCounter_;
    state_ = state;
}

void ScopeData::SetDurationTolerance(double seconds)
{
    ++changeCounter_;
    durationTolerance_ = seconds;
}

double ScopeData::GetSampleTime(std::uint32_t absoluteIndex) const
{
    if (GetSampleCount() == 0 || absoluteIndex > rawData_.GetLastSampleIndex())
        return 0.0;
    // Unsigned difference: a stamp before the first one wraps, as stored.
    const auto ticks = static_cast<std::uint64_t>(rawData_.GetTimeStamp(absoluteIndex)) -
                       static_cast<std::uint64_t>(rawData_.GetFirstTimeStamp());
    return static_cast<double>(ticks) * 1e-7;
}

double ScopeData::GetLastSampleTime() const
{
    return GetSampleCount() == 0 ? 0.0 : GetSampleTime(rawData_.GetLastSampleIndex());
}

void ScopeData::SetPlotSize(std::int32_t width, std::int32_t height)
{
    if (width != plotWidth_)
        replotAll_ = true;
    if (height != plotHeight_)
        std::fill(channelReplot_.begin(), channelReplot_.end(), true);
    plotWidth_ = width;
    plotHeight_ = height;
}

std::span<const PlotPoint> ScopeData::GetPlotPoints(std::uint32_t channel) const
{
    if (channel >= channelCount_)
        return {};
    return {plotPoints_.data() + std::size_t{channel} * capacity_, plotPointCount_};
}

void ScopeData::ResetPlot()
{
    plotPointCount_ = 0;
    firstPlottedIndex_ = 0;
    lastPlottedIndex_ = 0;
    std::fill(channelReplot_.begin(), channelReplot_.end(), true);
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
    for (std::uint32_t channel = 0; channel < channelCount_; ++channel) {
        if (!rawData_.IsChannelUsed(channel))
            continue;
        PlotPoint* points = ChannelPoints(channel);
        std::copy(points + shift, points + plotPointCount_, points);
    }
    plotPointCount_ -= shift;
    firstPlottedIndex_ = absoluteIndex;
}

double ScopeData::GetZeroX() const
{
    return (plotWidth_ - 1) * timeOffset_ / divisionsX_ + 0.5;
}

double ScopeData::GetZeroY(std::uint32_t channel) const
{
    return (plotHeight_ - 1) * 0.5 - static_cast<double>(plotHeight_ - 1) / divisionsY_ * channelPosition_[channel] +
           0.5;
}

void ScopeData::ComputeX(std::uint32_t from, std::uint32_t last)
{
    const double k = (plotWidth_ - 1) / (divisionsX_ * timePerDiv_);
    const double x0 = GetZeroX();
    for (std::uint32_t i = from; i <= last; ++i) {
        const std::int32_t x = PlotCoordinate(GetSampleTime(i) * k + x0);
        for (std::uint32_t channel = 0; channel < channelCount_; ++channel)
            ChannelPoints(channel)[i - firstPlottedIndex_].x = x;
    }
}

void ScopeData::ComputeY(std::uint32_t channel, std::uint32_t from, std::uint32_t last)
{
    const double ky = (1 - plotHeight_) / (divisionsY_ * channelScale_[channel]);
    const double y0 = GetZeroY(channel);
    std::vector<double> values(std::size_t{last} - from + 1);
    rawData_.CopySamples(channel, from, values, 0.0);
    PlotPoint* points = ChannelPoints(channel);
    for (std::uint32_t i = from; i <= last; ++i)
        points[i - firstPlottedIndex_].y = PlotCoordinate(values[i - from] * ky + y0);
}

std::int32_t ScopeData::UpdatePlotPoints()
{
    rawData_.Flush(false);
    if (GetSampleCount() == 0)
        return changeCounter_;

    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::uint32_t last = rawData_.GetLastSampleIndex();
    // The store was emptied and refilled: its indices start again.
    if (lastPlottedIndex_ > last || first < firstPlottedIndex_)
        ResetPlot();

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

    ComputeX(replotAll_ ? first : start, last);
    replotAll_ = false;
    for (std::uint32_t channel = 0; channel < channelCount_; ++channel) {
        if (!rawData_.IsChannelUsed(channel))
            continue;
        if (channelReplot_[channel] || start <= last)
            ComputeY(channel, channelReplot_[channel] ? first : start, last);
        channelReplot_[channel] = false;
    }

    lastPlottedIndex_ = last;
    plotPointCount_ = last - first + 1;
    return changeCounter_;
}

} // namespace zkx
