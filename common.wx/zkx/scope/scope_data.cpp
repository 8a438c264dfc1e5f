/*
 * Keeps the settings, time base and channel scales of a scope view, and turns raw time stamps into
 * seconds and grid positions. The samples themselves stay in rawData_ and are read through it.
 * Setters that count raise changeCounter_, and those that move coordinates also flag one channel
 * or the whole plot for replotting. Init sizes the per-channel arrays, which the channel checks in
 * the getters and setters rely on.
 */
#include "zkx/scope/scope_data.h"

#include "zkx/draw/local_date_time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zkx {

ScopeData::ScopeData(zk::ScopeRawData& rawData) : rawData_(rawData)
{
    Init();
}

void ScopeData::Init()
{
    // Both counts come first, because the array sizes below derive from them.
    channelCount_ = rawData_.GetNoOfChannels();
    capacity_ = rawData_.GetMaxNoOfSamples();
    channelInfos_.assign(channelCount_, ScopeChannelInfo{});
    channelShown_.assign(channelCount_, true);
    channelMaximum_.assign(channelCount_, 0.0);
    channelMinimum_.assign(channelCount_, 0.0);
    channelReplot_.assign(channelCount_, true);
    channelScale_.assign(channelCount_, 1.0);
    channelPosition_.assign(channelCount_, 0.0);
    // One stretch of capacity_ points per channel, laid end to end. The product is taken in size_t
    // because two 32-bit counts could overflow. Assigning never gives memory back, so
    // shrink_to_fit asks for that after a smaller recording.
    plotPoints_.assign(std::size_t{channelCount_} * capacity_, PlotPoint{});
    plotPoints_.shrink_to_fit();
    envelopes_.assign(channelCount_, ColumnEnvelope{});
    usedChannels_.clear();
    usedChannels_.reserve(channelCount_);
    usedScratch_.clear();
    usedScratch_.reserve(channelCount_);
    const std::size_t block = capacity_ == 0 ? 0 : kBlockSamples;
    xBlock_.assign(block, 0);
    // One more than the block, for the end mark after the last run when every sample has its own
    // x.
    runStarts_.assign(block + 1, 0);
    stampBlock_.assign(block, 0);
    valueBlock_.assign(block * channelCount_, 0.0);
    comment_.clear();
    timePerDiv_ = 0.1;
    rollMode_ = false;
    autoScale_ = false;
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
    UpdateUsedChannels();
}

void ScopeData::ClearSamples()
{
    ++changeCounter_;
    ResetPlot();
    rawData_.Clear();
    // Read after Clear, so it is the count that belongs to the emptied data.
    plottedClearCount_ = rawData_.GetClearCount();
}

void ScopeData::SetTimePerDiv(double seconds)
{
    // An unchanged value returns early, which spares a full replot and leaves the counter alone.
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

void ScopeData::SetDurationTolerance(double seconds)
{
    ++changeCounter_;
    durationTolerance_ = seconds;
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

void ScopeData::SetRollMode(bool roll)
{
    if (GetSampleCount() != 0)
        return;
    ++changeCounter_;
    rollMode_ = roll;
}

void ScopeData::SetState(ScopeState state)
{
    // Only the step into the paused state closes the recording; setting it again just raises the
    // counter.
    if (state == eScopePaused && state_ != eScopePaused) {
        // The order matters: the flush brings in the last records, the trim still needs the old
        // duration, and only then is the duration replaced.
        rawData_.Flush(rollMode_);
        if (rollMode_)
            TrimToDuration();
        // Rounds up to whole seconds, but forgives an overshoot within the tolerance. With 0.05, a
        // last sample at 3.04 s gives ceil(2.99) = 3, and one at 3.2 s gives ceil(3.15) = 4.
        duration_ = std::ceil(GetLastSampleTime() - durationTolerance_);
    }
    ++changeCounter_;
    state_ = state;
}

bool ScopeData::UpdateUsedChannels()
{
    // Both lists hold room for every channel (Init), so this allocates
    // nothing and may run on every update.
    usedScratch_.clear();
    for (std::uint32_t channel = 0; channel < channelCount_; ++channel) {
        if (rawData_.IsChannelUsed(channel))
            usedScratch_.push_back(channel);
    }
    if (usedScratch_ == usedChannels_)
        return false;
    // Swapping keeps the reserved room of both lists, where a move would give one away.
    usedChannels_.swap(usedScratch_);
    // The used channels share the data columns in order: the others' values
    // may have moved.
    std::fill(channelReplot_.begin(), channelReplot_.end(), true);
    return true;
}

void ScopeData::SetChannelID(std::uint32_t channel, std::int32_t id)
{
    if (channel >= channelCount_)
        return;
    rawData_.SetChannelID(channel, id);
    // Has to follow the change in the raw data, which decides whether a channel is used.
    UpdateUsedChannels();
    ++changeCounter_;
}

void ScopeData::SetInvalidID(std::int32_t id)
{
    rawData_.SetInvalidID(id);
    UpdateUsedChannels();
    ++changeCounter_;
}

void ScopeData::SetSampleScaling(std::uint32_t channel, double scaling)
{
    rawData_.SetChannelScaling(channel, scaling);
    ++changeCounter_;
}

void ScopeData::SetSampleOffset(std::uint32_t channel, double offset)
{
    rawData_.SetChannelOffset(channel, offset);
    ++changeCounter_;
}

const ScopeChannelInfo& ScopeData::GetChannelInfo(std::uint32_t channel) const
{
    // Static, so the reference handed out for a channel outside stays valid after the call.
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
    // The counter rises even for an equal scale, but the replot is flagged only for a new one.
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

bool ScopeData::IsChannelVisible(std::uint32_t channel) const
{
    return channel < channelCount_ && channelShown_[channel];
}

void ScopeData::SetChannelVisible(std::uint32_t channel, bool visible)
{
    if (channel >= channelCount_ || channelShown_[channel] == visible)
        return;
    channelShown_[channel] = visible;
    ++changeCounter_;
}

// Inverts the plot's vertical mapping, with the middle at division 0 and the edges at 5 and -5. A
// scale of 2 and a position of 1 give (5 - 1) * 2 = 8 at the top and (-5 - 1) * 2 = -12 at the
// bottom.
double ScopeData::GetChannelTop(std::uint32_t channel) const
{
    return channel < channelCount_ ? (5.0 - channelPosition_[channel]) * channelScale_[channel] : 0.0;
}

double ScopeData::GetChannelBottom(std::uint32_t channel) const
{
    return channel < channelCount_ ? (-5.0 - channelPosition_[channel]) * channelScale_[channel] : 0.0;
}

void ScopeData::StepUpChannelScale(std::uint32_t channel)
{
    if (channel >= channelCount_)
        return;
    ++changeCounter_;
    const double scale = channelScale_[channel];
    double next = 1.0;
    // NaN fails this test as well and so also becomes 1.
    if (scale > 0.0) {
        // A scale that no step exceeds (infinity) stays as it is.
        next = scale;
        // The power of ten at or below the scale. For 0.3 it is 0.1, and the first step above 0.3
        // is 0.1 * 5 = 0.5; for 5 it is 1, which leads to 10.
        const double decade = std::pow(10.0, std::floor(std::log10(scale)));
        for (const double step : {0.5, 1.0, 2.0, 5.0, 10.0}) {
            if (decade * step > scale) {
                next = decade * step;
                break;
            }
        }
    }
    if (next != scale) {
        channelScale_[channel] = next;
        channelReplot_[channel] = true;
    }
}

double ScopeData::GetSampleTime(std::uint32_t absoluteIndex) const
{
    // The count is tested first, so an empty recording answers before the last index is asked for.
    if (GetSampleCount() == 0 || absoluteIndex > rawData_.GetLastSampleIndex())
        return 0.0;
    const std::int64_t stamp = rawData_.GetTimeStamp(absoluteIndex);
    const std::int64_t first = rawData_.GetFirstTimeStamp();
    // Signed: a stamp below the first counts 0 s, it never wraps to ages.
    if (stamp <= first)
        return 0.0;
    // Stamps count units of 100 ns, so a difference of 25,000,000 is 2.5 s. Subtracting unsigned
    // avoids signed overflow for stamps far apart, and the test above ensures the result is not
    // negative.
    return static_cast<double>(static_cast<std::uint64_t>(stamp) - static_cast<std::uint64_t>(first)) * 1e-7;
}

double ScopeData::GetLastSampleTime() const
{
    return GetSampleCount() == 0 ? 0.0 : GetSampleTime(rawData_.GetLastSampleIndex());
}

double ScopeData::GetSampleValue(std::uint32_t channel, std::uint32_t absoluteIndex) const
{
    // An unused channel answers here without asking the raw data for a sample.
    if (!IsChannelUsed(channel))
        return 0.0;
    return rawData_.GetSample(channel, absoluteIndex, 0.0);
}

wxDateTime ScopeData::GetStartTime() const
{
    if (GetSampleCount() == 0)
        return wxInvalidDateTime;
    return FileTimeToLocalDateTime(static_cast<std::uint64_t>(rawData_.GetFirstTimeStamp()));
}

// The offset is the number of divisions left of time zero. With 2 divisions at 0.1 s each, the
// left edge is at -0.2 s and the right edge, with 10 divisions, at 0.8 s.
double ScopeData::GetTimeLeft() const
{
    return -(timeOffset_ * timePerDiv_);
}

double ScopeData::GetTimeRight() const
{
    return (divisionsX_ - timeOffset_) * timePerDiv_;
}

// The time at which the last division begins: from -0.2 s to 0.8 s in 10 divisions, that is -0.2 +
// 1.0 * 9 / 10 = 0.7 s.
double ScopeData::GetTimeLastDivision() const
{
    const double left = GetTimeLeft();
    return left + (GetTimeRight() - left) * (divisionsX_ - 1) / divisionsX_;
}

// The divisions span width - 1 pixels, as the edges lie on the first and last pixel. A width of
// 501 and an offset of 2 give 500 * 2 / 10 + 0.5 = 100.5.
double ScopeData::GetZeroX() const
{
    return (plotWidth_ - 1) * timeOffset_ / divisionsX_ + 0.5;
}

// Pixel rows count downwards, so a positive position is subtracted and moves the zero line up. A
// height of 401 and a position of 1 give 200 - 40 + 0.5 = 160.5.
double ScopeData::GetZeroY(std::uint32_t channel) const
{
    if (channel >= channelCount_)
        return 0.0;
    return (plotHeight_ - 1) * 0.5 - static_cast<double>(plotHeight_ - 1) / divisionsY_ * channelPosition_[channel] +
           0.5;
}

} // namespace zkx
