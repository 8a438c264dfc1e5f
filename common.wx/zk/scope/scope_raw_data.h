#pragma once

#include "zk/scope/producer_pause.h"
#include "zk/scope/sample_ring_buffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace zk {

// Status values of the internal oscilloscope, stored as read from the drive.
struct ScopeStatus {
    std::int64_t wide = 0;
    std::int32_t narrow = 0;
};
using ScopeConfig = std::array<std::uint32_t, 9>;
using ScopeDataPage = std::array<std::uint32_t, 16>;

// The raw samples of one oscilloscope recording. A device thread adds records
// to the capture ring, which overwrites its oldest records and never waits;
// the GUI thread moves them into the sample ring (Flush, TransferCaptured),
// reads them by absolute index and discards old ones.
//
// Locking: one thread at a time adds (AddSample, AddSampleAt); an add takes
// no lock, so it costs about what a plain ring's push costs. Every other
// operation takes the store's lock, so any thread may call any of them
// while one adds. Those that change what an add reads or writes (Create,
// Clear, SetCaptureClock, the channel IDs, the invalid ID, scaling and
// offset) also pause the adding thread: they wait for an add in progress,
// and an add that comes meanwhile waits for the lock. The adding thread may
// call them itself. Transfers never pause it: they copy what the capture
// ring held and give back records it overwrote during the copy.
//
// Values are stored densely: the used channels (ID different from the
// invalid ID), in channel order, take data columns 0, 1, 2, ...; producers
// hand over the used channels' values in that order, and each value is scaled
// by its own channel's factor and offset.
class ScopeRawData {
public:
    static constexpr std::uint32_t kNoSampleIndex = 0xFFFFFFFF;

    ScopeRawData(std::uint32_t maxSamples, std::uint32_t channels, bool withCapture);
    virtual ~ScopeRawData() = default;
    ScopeRawData(const ScopeRawData&) = delete;
    ScopeRawData& operator=(const ScopeRawData&) = delete;

    // Empties the store and sets it up for the sizes. With 0 samples or 0
    // channels no ring is (re)created. False when a ring's storage would
    // reach 2^32 bytes or cannot be allocated: the store is then left
    // without storage and without channels.
    bool Create(std::uint32_t maxSamples, std::uint32_t channels, bool withCapture);
    // Starts a new recording with the same sizes.
    void Clear();
    // Raised by every Clear and Create, so that a reader sees a new
    // recording even when it has since grown past the indices it knew.
    // Virtual so that a test store can start a recording as it is read.
    virtual std::uint64_t GetClearCount() const;
    // The clock that stamps the records AddSample adds.
    void SetCaptureClock(const Clock& clock);

    // The add operations scale the values in the caller's list, then store
    // them in the capture ring; false without capture storage.
    virtual bool AddSampleAt(std::span<double> values, std::int64_t timeStamp);
    virtual void TransferCaptured();
    virtual bool AddSample(std::span<double> values);
    bool PushSample(std::span<double> values) { return AddSample(values); }
    bool PushSampleAt(std::span<double> values, std::int64_t timeStamp) { return AddSampleAt(values, timeStamp); }

    // Transfers the pending records; with dropOldest the oldest samples make
    // room first, so the sample ring slides over the newest records.
    void Flush(bool dropOldest);
    void DiscardBefore(std::uint32_t absoluteIndex);

    std::uint32_t GetMaxNoOfSamples() const;
    std::uint32_t GetNoOfSamples() const;
    std::uint32_t GetNoOfChannels() const;
    // kNoSampleIndex after a clear; discarded - 1 when empty.
    std::uint32_t GetFirstSampleIndex() const;
    std::uint32_t GetLastSampleIndex() const;
    std::int64_t GetTimeStamp(std::uint32_t absoluteIndex) const;
    std::int64_t GetFirstTimeStamp() const;
    double GetSample(std::uint32_t channel, std::uint32_t absoluteIndex, double defaultValue) const;
    // Bulk forms of the two getters for repaints and exports, under one
    // lock: element k gets what the getter answers for absolute index
    // firstAbsoluteIndex + k. They answer how many elements held records.
    std::uint32_t CopyTimeStamps(std::uint32_t firstAbsoluteIndex, std::span<std::int64_t> stamps) const;
    std::uint32_t CopySamples(std::uint32_t channel, std::uint32_t firstAbsoluteIndex, std::span<double> values,
                              double defaultValue) const;

    void SetChannelID(std::uint32_t channel, std::int32_t id);
    std::int32_t GetChannelID(std::uint32_t channel) const;
    bool IsChannelUsed(std::uint32_t channel) const;
    std::uint32_t GetNoOfUsedChannels() const;
    std::int32_t GetUsedChannelID(std::uint32_t n) const;
    // Marks every channel unused.
    void SetInvalidID(std::int32_t id);
    std::int32_t GetInvalidID() const;

    void SetChannelScaling(std::uint32_t channel, double scaling);
    void SetChannelOffset(std::uint32_t channel, double offset);
    double GetChannelScaling(std::uint32_t channel, double defaultValue) const;
    double GetChannelOffset(std::uint32_t channel, double defaultValue) const;

    void SetScopeStatus(std::int64_t wide, std::int32_t narrow);
    ScopeStatus GetScopeStatus() const;
    void SetScopeConfig(const ScopeConfig& config);
    ScopeConfig GetScopeConfig() const;
    void SetDataPage(const ScopeDataPage& page);
    ScopeDataPage GetDataPage() const;

    // Direct access to the sample ring for the oscilloscope files, under the
    // store's lock; its held records are read as spans in place (GetSpan).
    // The action must not call back into the store.
    template <typename Action>
    decltype(auto) AccessSampleRing(Action&& action)
    {
        std::lock_guard lock(mutex_);
        return action(samples_);
    }

private:
    struct Channel {
        std::int32_t id = 0;
        std::uint32_t column = 0;
        double scaling = 1.0;
        double offset = 0.0;
    };

    void FreeLocked();
    void RenumberColumnsLocked();
    // Scales the values and stores them with store (scaled), where scaled
    // (column) scales one value as the capture ring takes it: without the
    // lock unless an operation has paused adding.
    template <typename Store>
    bool AddScaled(std::span<double> values, Store&& store);
    // Out of line, so that the common path stays free of the lock's code.
    template <typename Store>
    [[gnu::noinline]] bool AddScaledLocked(std::span<double> values, Store&& store);
    template <typename Store>
    bool StoreScaled(std::span<double> values, Store&& store);
    void TransferLocked();
    bool HasChannel(std::uint32_t channel) const { return channels_ && channel < channelCount_; }
    bool IsUsedLocked(std::uint32_t channel) const { return channels_[channel].id != invalidId_; }
    // The ring index of an absolute sample index, or kNoIndex when it lies
    // below the discarded records.
    std::uint64_t RingIndexLocked(std::uint32_t absoluteIndex) const;
    // Fills out for the absolute indices from firstAbsoluteIndex on:
    // copy (ring position, rest of out) takes the held records, filler goes
    // everywhere else. Answers the count copy took.
    template <typename Element, typename Copy>
    std::uint32_t CopyHeldLocked(std::uint32_t firstAbsoluteIndex, std::span<Element> out, Element filler,
                                 Copy&& copy) const;

    mutable std::mutex mutex_;
    ProducerPause adding_;
    SampleRingBuffer capture_;
    SampleRingBuffer samples_;
    std::uint64_t transferPosition_ = 0;
    std::uint64_t clearCount_ = 0;
    ScopeStatus status_;
    ScopeConfig config_{};
    ScopeDataPage dataPage_{};
    std::uint32_t channelCount_ = 0;
    std::unique_ptr<Channel[]> channels_;
    // Per data column, the factor and offset of the channel that owns it; 1
    // and 0 when no used channel owns it. Arrays of their own so that the
    // scaling of an add runs in vector steps, as wide as the store's copy
    // reads the scaled values back.
    std::unique_ptr<double[]> columnScaling_;
    std::unique_ptr<double[]> columnOffset_;
    std::int32_t invalidId_ = 0;
};

} // namespace zk
