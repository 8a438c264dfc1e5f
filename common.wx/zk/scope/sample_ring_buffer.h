#pragma once

#include "zk/platform/clock.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

namespace zk {

// A run of records that lie one after the other in a ring's storage.
struct SampleSpan {
    const std::uint64_t* records = nullptr;
    std::uint64_t firstIndex = 0;  // ring index of the first record
    std::uint64_t count = 0;
    std::uint64_t skipped = 0;     // records the writer overwrote before they were taken
    std::size_t recordWords = 0;   // words per record of the ring it came from
};

// Records of (channels + 1) 64-bit words in one block: word 0 the time stamp
// (-1 in an empty slot), then one double per data column. Both kinds are
// circular: the held records run from a first slot round the end of the
// storage, so adding, handing over and dropping touch only the records
// concerned, however full the ring is. A wrap ring overwrites its oldest
// records; a linear ring refuses records when full and drops its oldest only
// on request. Ring indices count records since the last clear (in a linear
// ring, minus those dropped), so a wrap ring's record i lies in slot
// i mod capacity and a linear ring's held records are ring indices 0 to
// written - 1 in time order. Counts are 64-bit so that a long capture never
// wraps the index arithmetic.
//
// One thread may add to a wrap ring while another takes its records with
// GetPublishedCount and GetSpanAsOf, which read nothing else the adding
// thread writes. A record it is overwriting may be read half old, half new:
// after its copy the reader asks GetFirstIntactIndex which records it can
// keep. Every other operation needs the ring to itself.
class SampleRingBuffer {
public:
    static constexpr std::uint64_t kNoIndex = ~std::uint64_t{0};
    static constexpr std::int64_t kNoTimeStamp = -1;

    SampleRingBuffer() = default;
    SampleRingBuffer(std::uint32_t capacity, std::uint32_t channels, bool wrap);

    // Storage of capacity × (channels + 1) words must stay below 2^32 bytes.
    static bool IsStorageSizeAllowed(std::uint32_t capacity, std::uint32_t channels);

    // Replaces the storage with an emptied one; false (and no storage) when
    // the size is not allowed or cannot be allocated.
    bool Create(std::uint32_t capacity, std::uint32_t channels, bool wrap);
    void Free();
    // Resets every slot and the counts; the storage stays.
    void Clear();

    bool HasStorage() const { return records_ != nullptr; }
    bool IsWrap() const { return wrap_; }
    std::uint32_t GetCapacity() const { return capacity_; }
    std::uint32_t GetChannels() const { return channels_; }
    std::size_t GetRecordWords() const { return std::size_t{channels_} + 1; }
    std::uint64_t GetWrittenCount() const { return written_; }
    std::uint64_t GetDiscardedCount() const { return discarded_; }

    std::uint64_t GetFirstIndex() const;  // kNoIndex when empty
    std::uint64_t GetLastIndex() const;   // kNoIndex when empty
    std::uint64_t GetStoredCount() const;
    bool IsEmpty() const { return GetStoredCount() == 0; }
    bool IsFull() const { return GetStoredCount() >= capacity_; }

    // Values beyond the channels are ignored; missing ones are NaN.
    bool AddAt(std::span<const double> values, std::int64_t timeStamp)
    {
        return AddWith(values.size(), timeStamp, [values](std::size_t column) { return values[column]; });
    }
    // AddAt of count values that value (column) works out as they are
    // stored, in column order.
    template <typename Value>
    bool AddWith(std::size_t count, std::int64_t timeStamp, Value&& value);
    // The stamp of a record taken now: the wall clock as it was when the
    // recording's first record came, advanced by the monotonic clock, so
    // that setting the system time during a recording never makes its
    // stamps step back or jump.
    std::int64_t StampNow();
    void SetClock(const Clock& clock) { clock_ = &clock; }

    // The held records from ring index position up to the end of the
    // storage or the write slot; count 0 when there are none. Two calls, the
    // second from the first's end, reach every held record.
    SampleSpan GetSpan(std::uint64_t position) const;
    // Copies what fits of the span into a linear ring and answers the ring
    // index (in the span's ring) of the first record not taken. Records of
    // another width are never taken.
    std::uint64_t AppendSpan(std::uint64_t position, const SampleSpan& span);
    // Copy the time stamps or one data column of the held records from ring
    // index position on, as many as the output takes; they answer the count
    // copied, 0 when position is not held or the column does not exist.
    std::uint64_t CopyTimeStamps(std::uint64_t position, std::span<std::int64_t> stamps) const;
    std::uint64_t CopyColumn(std::uint64_t position, std::uint32_t column, std::span<double> values) const;
    // Records written at or after position that are still held, as of
    // GetPublishedCount.
    std::uint64_t GetPendingCount(std::uint64_t position) const;

    // For a reader beside the adding thread: the written count as of the
    // last finished add, ordered after that add's words.
    std::uint64_t GetPublishedCount() const
    {
        return std::atomic_ref(const_cast<std::uint64_t&>(written_)).load(std::memory_order_acquire);
    }
    // Wrap rings: GetSpan as it was when the ring had written records,
    // computed from that count alone.
    SampleSpan GetSpanAsOf(std::uint64_t position, std::uint64_t written) const;
    // After copying records: the oldest ring index whose record no add has
    // touched up to now, to check the copy against. An add writes over the
    // record capacity indices before its own.
    std::uint64_t GetFirstIntactIndex() const
    {
        // Every word read before here came before this count's load: a
        // word an add wrote shows its start here.
        std::atomic_thread_fence(std::memory_order_acquire);
        const std::uint64_t started =
            std::atomic_ref(const_cast<std::uint64_t&>(started_)).load(std::memory_order_relaxed);
        return started > capacity_ ? started - capacity_ : 0;
    }

    // Linear rings only: drop the oldest records until count slots are free.
    void EnsureFree(std::uint64_t count);
    // Linear rings only: drop count records from the front; the rest keep
    // their slots and their absolute index (discarded + ring index).
    void DropOldest(std::uint64_t count);
    // Linear rings only: take back the count newest records, as appended
    // from a span that turned out to be overwritten while it was copied.
    void DropNewest(std::uint64_t count);
    // For readers that fill slots 0 to count - 1 themselves: afterwards ring
    // index i lies in slot i. False (and empty) when count exceeds the
    // capacity.
    bool SetWrittenCount(std::uint64_t count);

    std::int64_t GetTimeStamp(std::uint64_t index) const;  // kNoTimeStamp when not held
    std::int64_t GetLastTimeStamp() const;
    double GetValue(std::uint64_t index, std::uint32_t column, double defaultValue) const;

    // The storage itself; held records may wrap round its end, so readers
    // take them through GetSpan.
    std::uint64_t* Records() { return records_.get(); }
    const std::uint64_t* Records() const { return records_.get(); }

private:
    bool Holds(std::uint64_t index) const;
    // The slot of a held index, or of the write position for index written.
    std::uint64_t SlotNumber(std::uint64_t index) const;
    const std::uint64_t* Slot(std::uint64_t index) const;
    std::uint64_t* Slot(std::uint64_t index);
    // The span from position as of written; slotOf maps a held index to
    // its slot.
    template <typename SlotOf>
    SampleSpan SpanUpTo(std::uint64_t position, std::uint64_t written, SlotOf&& slotOf) const;
    template <typename Word>
    std::uint64_t CopyWord(std::uint64_t position, std::size_t word, std::span<Word> out) const;

    static constexpr std::uint64_t kNaNWord = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());

    std::unique_ptr<std::uint64_t[]> records_;
    std::uint32_t capacity_ = 0;
    std::uint32_t channels_ = 0;
    std::uint64_t discarded_ = 0;
    std::uint64_t written_ = 0;    // stored atomically by adds, see GetPublishedCount
    std::uint64_t started_ = 0;    // adds begun: written, or one more during an add
    std::uint32_t firstSlot_ = 0;  // linear rings: slot of the oldest held record
    std::uint32_t writeSlot_ = 0;  // wrap rings: slot of the next add
    bool wrap_ = false;
    const Clock* clock_ = &SystemClock();
    // Taken at the first StampNow after a clear.
    bool anchored_ = false;
    std::uint64_t anchorWall_ = 0;
    std::uint64_t anchorMonotonic_ = 0;
};

// On the path of every record added, so defined where the compiler sees them.
inline std::uint64_t SampleRingBuffer::SlotNumber(std::uint64_t index) const
{
    // The index lies at most capacity records after the oldest held one, so
    // one subtraction wraps it: no division on the per-record paths. A full
    // wrap ring's oldest record lies in the slot it writes next.
    const std::uint64_t oldest = written_ > capacity_ ? written_ - capacity_ : 0;
    const std::uint64_t first = wrap_ ? (written_ > capacity_ ? writeSlot_ : 0) : firstSlot_;
    const std::uint64_t slot = first + (index - oldest);
    return slot >= capacity_ ? slot - capacity_ : slot;
}

inline const std::uint64_t* SampleRingBuffer::Slot(std::uint64_t index) const
{
    return records_.get() + SlotNumber(index) * GetRecordWords();
}

inline std::uint64_t* SampleRingBuffer::Slot(std::uint64_t index)
{
    return records_.get() + SlotNumber(index) * GetRecordWords();
}

template <typename Value>
bool SampleRingBuffer::AddWith(std::size_t count, std::int64_t timeStamp, Value&& value)
{
    if (!records_ || (!wrap_ && written_ >= capacity_))
        return false;
    std::uint64_t* slot = wrap_ ? records_.get() + std::size_t{writeSlot_} * GetRecordWords() : Slot(written_);
    // A reader that sees any word of this record also sees that the add
    // began, and so does not trust the record it overwrites.
    std::atomic_ref(started_).store(written_ + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    const std::size_t taken = std::min<std::size_t>(count, channels_);
    slot[0] = std::bit_cast<std::uint64_t>(timeStamp);
    // Word by word: a record of a few channels costs less so than a library
    // call. A short list must not leave the overwritten record's values
    // behind.
    for (std::size_t i = 0; i < taken; ++i)
        slot[1 + i] = std::bit_cast<std::uint64_t>(static_cast<double>(value(i)));
    for (std::size_t i = taken; i < channels_; ++i)
        slot[1 + i] = kNaNWord;
    if (wrap_)
        writeSlot_ = writeSlot_ + 1 == capacity_ ? 0 : writeSlot_ + 1;
    // Release: a reader that sees the count sees the record's words.
    std::atomic_ref(written_).store(written_ + 1, std::memory_order_release);
    return true;
}

} // namespace zk
