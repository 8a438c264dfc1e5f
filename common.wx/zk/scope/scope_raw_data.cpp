/*
 * Implements a two-stage sample store: a device thread scales each record and puts it into the
 * capture ring, and a later transfer copies the captured records into the sample ring that the
 * readers use. The transfer position links the two stages; it counts capture records and has to
 * restart whenever the rings are cleared. Readers name samples by absolute index, which is the
 * ring index plus the number of records already discarded, so an index keeps its meaning while old
 * samples are dropped. Channel settings are kept per channel and copied into per-column arrays,
 * which an add reads without the lock; each method that changes them therefore pauses adding
 * first.
 */
#include "zk/scope/scope_raw_data.h"

#include <algorithm>
#include <new>

namespace zk {

ScopeRawData::ScopeRawData(std::uint32_t maxSamples, std::uint32_t channels, bool withCapture)
{
    // The result is not passed on here; after a failed creation GetNoOfChannels answers 0.
    Create(maxSamples, channels, withCapture);
}

// The caller holds the lock and has paused adding, since an add reads the column arrays freed
// here.
void ScopeRawData::FreeLocked()
{
    capture_.Clear();
    samples_.Clear();
    transferPosition_ = 0;
    channels_.reset();
    columnScaling_.reset();
    columnOffset_.reset();
}

bool ScopeRawData::Create(std::uint32_t maxSamples, std::uint32_t channels, bool withCapture)
{
    std::lock_guard lock(mutex_);
    // Taken after the lock and released before it, so an add turned away by the pause finds the
    // mutex held and waits there until the whole change is done.
    ProducerPauseScope pause(adding_);
    FreeLocked();
    // Counted before the sizes are looked at, so a creation with zero sizes or a failed one also
    // shows as a new recording.
    ++clearCount_;
    channelCount_ = channels;
    // The requested channel count stays reported, but without a channel array HasChannel is false
    // for every number, so the channel getters answer their defaults.
    if (maxSamples == 0 || channels == 0)
        return true;

    // Sizes may come from a file: check them before anything is allocated.
    bool created = SampleRingBuffer::IsStorageSizeAllowed(maxSamples, channels);
    if (created && withCapture)
        created = capture_.Create(maxSamples, channels, true);
    if (created)
        created = samples_.Create(maxSamples, channels, false);
    if (created) {
        // A failed allocation gives null instead of an exception, so it ends in the same cleanup
        // as a failed ring. The two double arrays hold indeterminate values until
        // RenumberColumnsLocked fills them.
        channels_.reset(new (std::nothrow) Channel[channels]);
        columnScaling_.reset(new (std::nothrow) double[channels]);
        columnOffset_.reset(new (std::nothrow) double[channels]);
        created = channels_ && columnScaling_ && columnOffset_;
    }
    if (!created) {
        capture_.Free();
        samples_.Free();
        FreeLocked();
        channelCount_ = 0;
        return false;
    }
    // The invalid ID outlives a Create. Without this loop the default ID 0 would make every
    // channel count as used whenever the invalid ID is another number.
    for (std::uint32_t channel = 0; channel < channels; ++channel)
        channels_[channel].id = invalidId_;
    RenumberColumnsLocked();
    return true;
}

// Channel IDs, scaling and offsets stay as they are. The transfer position goes back to 0 together
// with the capture ring, because it is an index into that ring's records.
void ScopeRawData::Clear()
{
    std::lock_guard lock(mutex_);
    ProducerPauseScope pause(adding_);
    capture_.Clear();
    samples_.Clear();
    transferPosition_ = 0;
    ++clearCount_;
}

std::uint64_t ScopeRawData::GetClearCount() const
{
    std::lock_guard lock(mutex_);
    return clearCount_;
}

void ScopeRawData::SetCaptureClock(const Clock& clock)
{
    std::lock_guard lock(mutex_);
    ProducerPauseScope pause(adding_);
    capture_.SetClock(clock);
}

template <typename Store>
bool ScopeRawData::StoreScaled(std::span<double> values, Store&& store)
{
    // Without capture storage the caller still gets the scaled values back in its list, though
    // nothing is stored. The loop stops at the shorter of list and channel count.
    if (!capture_.HasStorage()) {
        for (std::size_t i = 0; channels_ && i < std::min<std::size_t>(values.size(), channelCount_); ++i)
            values[i] = values[i] * columnScaling_[i] + columnOffset_[i];
        return false;
    }
    // Scaled as they are stored: one pass over the values.
    const double* scaling = columnScaling_.get();
    const double* offset = columnOffset_.get();
    // The assignment writes the scaled value to the caller's list and hands the same value to the
    // ring. With scaling 0.5 and offset 2, a raw 10 becomes 7; passing the same list in again
    // would scale it a second time, to 5.5.
    return store([values, scaling, offset](std::size_t column) {
        return values[column] = values[column] * scaling[column] + offset[column];
    });
}

// Runs entirely under the mutex instead of trying to begin again: a pausing operation needs the
// same mutex, so the column arrays cannot change during this add.
template <typename Store>
bool ScopeRawData::AddScaledLocked(std::span<double> values, Store&& store)
{
    std::lock_guard lock(mutex_);
    return StoreScaled(values, store);
}

template <typename Store>
bool ScopeRawData::AddScaled(std::span<double> values, Store&& store)
{
    // A successful TryBegin has to be matched by End, because pausing operations wait for the add
    // in progress. After a refusal there is nothing to end.
    if (!adding_.TryBegin()) [[unlikely]]
        return AddScaledLocked(values, store);
    const bool added = StoreScaled(values, store);
    adding_.End();
    return added;
}

bool ScopeRawData::AddSampleAt(std::span<double> values, std::int64_t timeStamp)
{
    return AddScaled(values, [&](auto&& scaled) { return capture_.AddWith(values.size(), timeStamp, scaled); });
}

bool ScopeRawData::AddSample(std::span<double> values)
{
    // The time is taken inside the callback, so the clock is read only when there is capture
    // storage and while SetCaptureClock is kept out.
    return AddScaled(values,
                     [&](auto&& scaled) { return capture_.AddWith(values.size(), capture_.StampNow(), scaled); });
}

void ScopeRawData::TransferLocked()
{
    // The adding thread may overwrite records while they are copied, so a
    // copy counts only when no add can have reached its records meanwhile;
    // else it is taken back and tried again from the records still intact.
    // After a few tries under a fast producer the rest waits for the next
    // transfer.
    constexpr int kTries = 4;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Read once per attempt, so both parts work towards the same end even if records are added
        // meanwhile.
        const std::uint64_t written = capture_.GetPublishedCount();
        const std::uint64_t appendedBefore = samples_.GetWrittenCount();
        std::uint64_t position = transferPosition_;
        std::uint64_t copiedFrom = position;
        // Twice: the part up to the end of the capture storage, then the
        // part that wrapped to its start.
        for (int part = 0; part < 2; ++part) {
            const SampleSpan span = capture_.GetSpanAsOf(position, written);
            if (span.count == 0)
                break;
            // The first part holds the oldest record of the copy, the one overwritten first, so
            // checking it later covers the second part too.
            if (part == 0)
                copiedFrom = span.firstIndex;
            position = samples_.AppendSpan(position, span);
        }
        // Has to be read after the copying, or records overwritten during the copy would go
        // unnoticed. Example: records 100 to 159 were copied and the first intact one is now 120.
        // As 100 is below 120, all 60 are dropped again and the next attempt starts at 120;
        // records 100 to 119 are lost to the sample ring.
        const std::uint64_t intact = capture_.GetFirstIntactIndex();
        if (position == copiedFrom || copiedFrom >= intact) {
            transferPosition_ = position;
            return;
        }
        samples_.DropNewest(samples_.GetWrittenCount() - appendedBefore);
        transferPosition_ = intact;
    }
}

void ScopeRawData::TransferCaptured()
{
    std::lock_guard lock(mutex_);
    TransferLocked();
}

void ScopeRawData::Flush(bool dropOldest)
{
    {
        // This scope ends before TransferCaptured is called, because that locks the same
        // non-recursive mutex. Other threads may get in between, so the transfer works out anew
        // what is pending.
        std::lock_guard lock(mutex_);
        const std::uint64_t pending = capture_.GetPendingCount(transferPosition_);
        if (pending == 0)
            return;
        if (dropOldest)
            samples_.EnsureFree(pending);
        // A full ring keeps its samples, and the transfer position stays put, so the pending
        // records are tried again at the next flush.
        if (samples_.IsFull())
            return;
    }
    TransferCaptured();
}

// Drops the samples below the index and keeps the one at it: with 1000 already discarded, index
// 1005 drops five. An index at or below the discarded count changes nothing.
void ScopeRawData::DiscardBefore(std::uint32_t absoluteIndex)
{
    std::lock_guard lock(mutex_);
    const auto discarded = static_cast<std::uint32_t>(samples_.GetDiscardedCount());
    if (absoluteIndex >= discarded)
        samples_.DropOldest(absoluteIndex - discarded);
}

std::uint32_t ScopeRawData::GetMaxNoOfSamples() const
{
    std::lock_guard lock(mutex_);
    return samples_.GetCapacity();
}

std::uint32_t ScopeRawData::GetNoOfSamples() const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::uint32_t>(samples_.GetStoredCount());
}

std::uint32_t ScopeRawData::GetNoOfChannels() const
{
    std::lock_guard lock(mutex_);
    return channelCount_;
}

std::uint32_t ScopeRawData::GetFirstSampleIndex() const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::uint32_t>(samples_.GetDiscardedCount() + samples_.GetFirstIndex());
}

std::uint32_t ScopeRawData::GetLastSampleIndex() const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::uint32_t>(samples_.GetDiscardedCount() + samples_.GetLastIndex());
}

// With 100 records discarded, index 130 gives ring index 30 and index 99 gives kNoIndex. An index
// past the newest sample is not caught here but passed on to the ring.
std::uint64_t ScopeRawData::RingIndexLocked(std::uint32_t absoluteIndex) const
{
    const auto discarded = static_cast<std::uint32_t>(samples_.GetDiscardedCount());
    return absoluteIndex < discarded ? SampleRingBuffer::kNoIndex : absoluteIndex - discarded;
}

std::int64_t ScopeRawData::GetTimeStamp(std::uint32_t absoluteIndex) const
{
    std::lock_guard lock(mutex_);
    return samples_.GetTimeStamp(RingIndexLocked(absoluteIndex));
}

std::int64_t ScopeRawData::GetFirstTimeStamp() const
{
    std::lock_guard lock(mutex_);
    return samples_.GetTimeStamp(samples_.GetFirstIndex());
}

double ScopeRawData::GetSample(std::uint32_t channel, std::uint32_t absoluteIndex, double defaultValue) const
{
    std::lock_guard lock(mutex_);
    if (!HasChannel(channel))
        return defaultValue;
    return samples_.GetValue(RingIndexLocked(absoluteIndex), channels_[channel].column, defaultValue);
}

template <typename Element, typename Copy>
std::uint32_t ScopeRawData::CopyHeldLocked(std::uint32_t firstAbsoluteIndex, std::span<Element> out, Element filler,
                                           Copy&& copy) const
{
    const auto discarded = static_cast<std::uint32_t>(samples_.GetDiscardedCount());
    // Elements below the discarded records stay filled; the rest start at
    // ring position 0 or later.
    const std::size_t below =
        firstAbsoluteIndex < discarded ? std::min<std::size_t>(discarded - firstAbsoluteIndex, out.size()) : 0;
    // Example: 100 discarded, first index 97, ten elements, four records held. Then below is 3,
    // the position is 0, elements 3 to 6 are copied, and 0 to 2 and 7 to 9 get the filler. If the
    // whole request lies below the discarded records, this subtraction wraps, but copy then
    // receives an empty span.
    const std::uint64_t position = std::uint64_t{firstAbsoluteIndex} + below - discarded;
    const std::uint64_t copied = copy(position, out.subspan(below));
    std::fill(out.begin(), out.begin() + below, filler);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(below + copied), out.end(), filler);
    return static_cast<std::uint32_t>(copied);
}

std::uint32_t ScopeRawData::CopyTimeStamps(std::uint32_t firstAbsoluteIndex, std::span<std::int64_t> stamps) const
{
    std::lock_guard lock(mutex_);
    return CopyHeldLocked(firstAbsoluteIndex, stamps, SampleRingBuffer::kNoTimeStamp,
                          [this](std::uint64_t position, std::span<std::int64_t> out) {
                              return samples_.CopyTimeStamps(position, out);
                          });
}

std::uint32_t ScopeRawData::CopySamples(std::uint32_t channel, std::uint32_t firstAbsoluteIndex,
                                        std::span<double> values, double defaultValue) const
{
    std::lock_guard lock(mutex_);
    return CopyHeldLocked(firstAbsoluteIndex, values, defaultValue,
                          [this, channel](std::uint64_t position, std::span<double> out) -> std::uint64_t {
                              // Answering 0 makes CopyHeldLocked fill the whole output with the
                              // default value.
                              if (!HasChannel(channel))
                                  return 0;
                              return samples_.CopyColumn(position, channels_[channel].column, out);
                          });
}

// The caller must have paused adding, except where no channels exist. Example: with invalid ID 0,
// the IDs 5, 0, 7, 0 give the columns 0, 3, 1, 3.
void ScopeRawData::RenumberColumnsLocked()
{
    if (!channels_)
        return;
    std::uint32_t column = 0;
    for (std::uint32_t channel = 0; channel < channelCount_; ++channel) {
        // Unused channels share the last column. It has no owner then, because one unused channel
        // is enough to keep the used ones below it.
        channels_[channel].column = IsUsedLocked(channel) ? column++ : channelCount_ - 1;
        columnScaling_[channel] = 1.0;
        columnOffset_[channel] = 0.0;
    }
    for (std::uint32_t channel = 0; channel < channelCount_; ++channel) {
        if (!IsUsedLocked(channel))
            continue;
        const std::uint32_t owned = channels_[channel].column;
        columnScaling_[owned] = channels_[channel].scaling;
        columnOffset_[owned] = channels_[channel].offset;
    }
}

void ScopeRawData::SetChannelID(std::uint32_t channel, std::int32_t id)
{
    std::lock_guard lock(mutex_);
    ProducerPauseScope pause(adding_);
    if (!HasChannel(channel))
        return;
    // Giving a channel the invalid ID frees its column and moves the later used channels down by
    // one, so the producer's value order changes with it.
    channels_[channel].id = id;
    RenumberColumnsLocked();
}

std::int32_t ScopeRawData::GetChannelID(std::uint32_t channel) const
{
    std::lock_guard lock(mutex_);
    return HasChannel(channel) ? channels_[channel].id : invalidId_;
}

bool ScopeRawData::IsChannelUsed(std::uint32_t channel) const
{
    std::lock_guard lock(mutex_);
    return HasChannel(channel) && IsUsedLocked(channel);
}

std::uint32_t ScopeRawData::GetNoOfUsedChannels() const
{
    std::lock_guard lock(mutex_);
    std::uint32_t used = 0;
    for (std::uint32_t channel = 0; channels_ && channel < channelCount_; ++channel)
        used += IsUsedLocked(channel) ? 1 : 0;
    return used;
}

std::int32_t ScopeRawData::GetUsedChannelID(std::uint32_t n) const
{
    std::lock_guard lock(mutex_);
    for (std::uint32_t channel = 0; channels_ && channel < channelCount_; ++channel) {
        // The count goes down only at used channels, as the left test comes first. With invalid ID
        // 0 and IDs 5, 0, 7, n = 1 answers 7; an n past the last used channel falls through to the
        // invalid ID.
        if (IsUsedLocked(channel) && n-- == 0)
            return channels_[channel].id;
    }
    return invalidId_;
}

void ScopeRawData::SetInvalidID(std::int32_t id)
{
    std::lock_guard lock(mutex_);
    ProducerPauseScope pause(adding_);
    invalidId_ = id;
    // Overwrites the IDs as well, since channels still holding the old invalid ID would otherwise
    // turn into used ones. Their scaling and offset stay and apply again once a channel gets a new
    // ID.
    for (std::uint32_t channel = 0; channels_ && channel < channelCount_; ++channel)
        channels_[channel].id = id;
    RenumberColumnsLocked();
}

std::int32_t ScopeRawData::GetInvalidID() const
{
    std::lock_guard lock(mutex_);
    return invalidId_;
}

// Takes effect for later adds; records already in either ring keep the values they were scaled to.
// An unused channel remembers its factor until it is given a column.
void ScopeRawData::SetChannelScaling(std::uint32_t channel, double scaling)
{
    std::lock_guard lock(mutex_);
    ProducerPauseScope pause(adding_);
    if (!HasChannel(channel))
        return;
    channels_[channel].scaling = scaling;
    RenumberColumnsLocked();
}

void ScopeRawData::SetChannelOffset(std::uint32_t channel, double offset)
{
    std::lock_guard lock(mutex_);
    ProducerPauseScope pause(adding_);
    if (!HasChannel(channel))
        return;
    channels_[channel].offset = offset;
    RenumberColumnsLocked();
}

double ScopeRawData::GetChannelScaling(std::uint32_t channel, double defaultValue) const
{
    std::lock_guard lock(mutex_);
    return HasChannel(channel) ? channels_[channel].scaling : defaultValue;
}

double ScopeRawData::GetChannelOffset(std::uint32_t channel, double defaultValue) const
{
    std::lock_guard lock(mutex_);
    return HasChannel(channel) ? channels_[channel].offset : defaultValue;
}

void ScopeRawData::SetScopeStatus(std::int64_t wide, std::int32_t narrow)
{
    // Adding is not paused here or in the config and data page setters, because an add does not
    // touch these fields; the lock keeps a reader from seeing half an update.
    std::lock_guard lock(mutex_);
    status_ = {wide, narrow};
}

ScopeStatus ScopeRawData::GetScopeStatus() const
{
    std::lock_guard lock(mutex_);
    return status_;
}

void ScopeRawData::SetScopeConfig(const ScopeConfig& config)
{
    std::lock_guard lock(mutex_);
    config_ = config;
}

ScopeConfig ScopeRawData::GetScopeConfig() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

void ScopeRawData::SetDataPage(const ScopeDataPage& page)
{
    std::lock_guard lock(mutex_);
    dataPage_ = page;
}

ScopeDataPage ScopeRawData::GetDataPage() const
{
    std::lock_guard lock(mutex_);
    return dataPage_;
}

} // namespace zk
