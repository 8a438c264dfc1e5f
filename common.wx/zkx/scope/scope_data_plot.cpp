// The plot points of the data set, kept up to date incrementally: per update
// only the new samples get coordinates unless a setting asks for a replot.
#include "zkx/scope/scope_data.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zkx {

namespace {

// Samples and settings come from files too: a NaN or a coordinate far off
// the plot still has to become a pixel, one that drawing code can offset
// and long recordings at a fine time base can reach without overflowing.
std::int32_t PlotCoordinate(double position)
{
    constexpr double kLimit = 1 << 30;
    // NaN fails every comparison and lands on 0.
    const double bounded = position > kLimit ? kLimit : position >= -kLimit ? position : position < -kLimit ? -kLimit : 0.0;
    // Floor without a library call: truncate, then step down below zero.
    const auto truncated = static_cast<std::int32_t>(bounded);
    return truncated - (static_cast<double>(truncated) > bounded ? 1 : 0);
}

// The y of points [from, to) from one channel's samples, which lie a record
// apart. The compiler keeps this loop scalar (the bounds and the floor mix
// doubles with integers), and it is most of a full replot: two at a time in
// vector registers where the processor has them, exactly as PlotCoordinate.
void PlotYs(const std::uint64_t* column, std::size_t recordWords, double ky, double y0, PlotPoint* points,
            std::uint32_t from, std::uint32_t to)
{
    std::uint32_t n = from;
#if defined(__SSE2__)
    const auto* const samples = reinterpret_cast<const double*>(column);
    const __m128d scale = _mm_set1_pd(ky);
    const __m128d offset = _mm_set1_pd(y0);
    const __m128d upper = _mm_set1_pd(1 << 30);
    const __m128d lower = _mm_set1_pd(-(1 << 30));
    for (; n + 2 <= to; n += 2) {
        __m128d position = _mm_loadh_pd(_mm_load_sd(samples + n * recordWords), samples + (n + 1) * recordWords);
        position = _mm_add_pd(_mm_mul_pd(position, scale), offset);
        // NaN fails the ordered mask and lands on 0.
        const __m128d bounded =
            _mm_and_pd(_mm_min_pd(_mm_max_pd(position, lower), upper), _mm_cmpord_pd(position, position));
        const __m128i truncated = _mm_cvttpd_epi32(bounded);
        // Floor: one less where truncation went up (below zero); the 64-bit
        // masks of the two lanes moved under their two 32-bit results.
        const __m128i above = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), bounded));
        const __m128i floored = _mm_add_epi32(truncated, _mm_shuffle_epi32(above, _MM_SHUFFLE(3, 1, 2, 0)));
        points[n].y = _mm_cvtsi128_si32(floored);
        points[n + 1].y = _mm_cvtsi128_si32(_mm_shuffle_epi32(floored, 1));
    }
#endif
    for (; n < to; ++n)
        points[n].y = PlotCoordinate(std::bit_cast<double>(column[n * recordWords]) * ky + y0);
}

double TicksAfter(std::int64_t stamp, std::int64_t first)
{
    return stamp <= first ? 0.0
                          : static_cast<double>(static_cast<std::uint64_t>(stamp) - static_cast<std::uint64_t>(first));
}

std::uint32_t SkipInBlock(std::uint32_t from, std::uint32_t blockStart, std::uint32_t count)
{
    return from <= blockStart ? 0 : std::min(from - blockStart, count);
}

// The lowest and highest y of points [from, to), in a loop the compiler
// turns into vector code.
ColumnExtent SumUpY(const PlotPoint* points, std::uint32_t from, std::uint32_t to)
{
    ColumnExtent run;
    std::int32_t low = run.min;
    std::int32_t high = run.max;
    for (std::uint32_t n = from; n < to; ++n) {
        low = std::min(low, points[n].y);
        high = std::max(high, points[n].y);
    }
    run.min = low;
    run.max = high;
    return run;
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

// One block of records lying one after the other: x into every channel's
// points, y into the used channels' points from their own starts, the
// extremes of the new ones. Plain locals only, so that no store into the
// points makes the compiler read a setting again.
void ScopeData::PlotBlock(const std::uint64_t* records, std::size_t recordWords, std::uint32_t blockStart,
                          std::uint32_t count, const PlotSpan& span, std::int64_t firstStamp)
{
    PlotPoint* const base = plotPoints_.data() + (blockStart - span.first);
    const std::size_t stride = capacity_;
    const std::uint32_t blockEnd = blockStart + count;
    if (span.xFrom < blockEnd) {
        const double kx = (plotWidth_ - 1) / (divisionsX_ * timePerDiv_);
        const double x0 = GetZeroX();
        const std::uint32_t skip = span.xFrom > blockStart ? span.xFrom - blockStart : 0;
        std::int32_t* const xs = xBlock_.data();
        for (std::uint32_t n = skip; n < count; ++n)
            xs[n] = PlotCoordinate(TicksAfter(std::bit_cast<std::int64_t>(records[n * recordWords]), firstStamp) *
                                   1e-7 * kx + x0);
        for (std::uint32_t channel = 0; channel < channelCount_; ++channel) {
            PlotPoint* const points = base + std::size_t{channel} * stride;
            for (std::uint32_t n = skip; n < count; ++n)
                points[n].x = xs[n];
        }
    }
    // Every channel shares the x, so the runs of points in one pixel column
    // are found once for the block.
    std::uint32_t runFrom = count;
    for (const std::uint32_t channel : usedChannels_)
        runFrom = std::min(runFrom, SkipInBlock(FoldFrom(channel, span), blockStart, count));
    const std::uint32_t runs = usedChannels_.empty() ? 0 : FindRuns(base + std::size_t{usedChannels_[0]} * stride,
                                                                     runFrom, count);
    for (std::size_t u = 0; u < usedChannels_.size(); ++u) {
        const std::uint32_t channel = usedChannels_[u];
        const std::uint64_t* const column = records + 1 + u;
        const std::uint32_t from = channelReplot_[channel] ? span.first : span.start;
        PlotPoint* const points = base + std::size_t{channel} * stride;
        if (from < blockEnd) {
            const double ky = (1 - plotHeight_) / (divisionsY_ * channelScale_[channel]);
            const double y0 = GetZeroY(channel);
            PlotYs(column, recordWords, ky, y0, points, SkipInBlock(from, blockStart, count), count);
        }
        // The summary takes the block while its points are in the cache.
        const std::uint32_t foldSkip = SkipInBlock(FoldFrom(channel, span), blockStart, count);
        if (foldSkip < count) {
            const std::uint32_t* const starts = runStarts_.data();
            auto k = static_cast<std::uint32_t>(std::upper_bound(starts, starts + runs, foldSkip) - starts - 1);
            for (; k < runs; ++k) {
                const std::uint32_t runBegin = std::max(starts[k], foldSkip);
                const std::uint32_t runEnd = starts[k + 1];
                ColumnExtent run = SumUpY(points, runBegin, runEnd);
                run.first = points[runBegin].y;
                run.last = points[runEnd - 1].y;
                envelopes_[channel].FoldRun(points[runBegin].x, run);
            }
        }
        if (span.extremesFrom < blockEnd) {
            double maximum = channelMaximum_[channel];
            double minimum = channelMinimum_[channel];
            // NaN compares false both ways and so changes neither.
            for (std::uint32_t n = span.extremesFrom > blockStart ? span.extremesFrom - blockStart : 0; n < count;
                 ++n) {
                const double value = std::bit_cast<double>(column[n * recordWords]);
                maximum = value > maximum ? value : maximum;
                minimum = value < minimum ? value : minimum;
            }
            channelMaximum_[channel] = maximum;
            channelMinimum_[channel] = minimum;
        }
    }
}

bool ScopeData::RebuildsColumns(std::uint32_t channel, const PlotSpan& span) const
{
    // Any x or this channel's y recomputed: its summary starts over.
    return span.xFrom == span.first || channelReplot_[channel];
}

std::uint32_t ScopeData::FoldFrom(std::uint32_t channel, const PlotSpan& span) const
{
    return RebuildsColumns(channel, span) ? span.first : span.start;
}

std::uint32_t ScopeData::FindRuns(const PlotPoint* points, std::uint32_t from, std::uint32_t count)
{
    if (from >= count)
        return 0;
    std::uint32_t runs = 0;
    runStarts_[runs++] = from;
    for (std::uint32_t n = from + 1; n < count; ++n) {
        if (points[n].x != points[n - 1].x)
            runStarts_[runs++] = n;
    }
    runStarts_[runs] = count;
    return runs;
}

void ScopeData::PlotRange(const PlotSpan& span)
{
    std::uint32_t from = std::min(span.xFrom, span.extremesFrom);
    for (const std::uint32_t channel : usedChannels_)
        from = std::min(from, channelReplot_[channel] ? span.first : span.start);
    if (from > span.last)
        return;
    // The held records read in place, under one lock for the whole range.
    rawData_.AccessSampleRing([&](const zk::SampleRingBuffer& ring) {
        const std::uint64_t discarded = ring.GetDiscardedCount();
        const std::int64_t firstStamp = ring.GetTimeStamp(ring.GetFirstIndex());
        std::uint64_t index = from;
        while (index <= span.last) {
            const zk::SampleSpan run = ring.GetSpan(index - discarded);
            if (run.count == 0 || run.skipped != 0)
                break;
            const std::uint64_t inRun = std::min<std::uint64_t>(run.count, span.last - index + 1);
            for (std::uint64_t done = 0; done < inRun; done += kBlockSamples) {
                const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlockSamples, inRun - done));
                PlotBlock(run.records + done * run.recordWords, run.recordWords,
                          static_cast<std::uint32_t>(index + done), count, span, firstStamp);
            }
            index += inRun;
        }
        return 0;
    });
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
    // Read before anything else: a clear by the drive's thread after this
    // read makes the next update start again, while one between the index
    // reads and this read would pair the new count with the old indices.
    const std::uint64_t clears = rawData_.GetClearCount();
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
    std::uint32_t extremesFrom = start;
    if (autoScale_) {
        // The scale must fit the new extremes before any y is computed.
        for (const std::uint32_t channel : usedChannels_) {
            if (start <= last)
                TakeExtremes(channel, start, last);
            AutoScale(channel);
        }
        extremesFrom = last + 1;
    }
    const PlotSpan span{first, start, allX ? first : start, extremesFrom, last};
    for (const std::uint32_t channel : usedChannels_) {
        if (RebuildsColumns(channel, span))
            envelopes_[channel].Clear();
    }
    PlotRange(span);
    replotAll_ = false;
    for (const std::uint32_t channel : usedChannels_)
        channelReplot_[channel] = false;
    const std::uint32_t count = last - first + 1;

    lastPlottedIndex_ = last;
    plotPointCount_ = count;
    return changeCounter_;
}

} // namespace zkx
