#pragma once

#include "zk/platform/clock.h"

#include <cstddef>
#include <cstdint>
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
    bool AddAt(std::span<const double> values, std::int64_t timeStamp);
    // Stamps with the wall clock as it was when the recording's first record
    // came, advanced by the monotonic clock: setting the system time during
    // a recording never makes its stamps step back or jump.
    bool Add(std::span<const double> values);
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
    // Records written at or after position that are still held.
    std::uint64_t GetPendingCount(std::uint64_t position) const;

    // Linear rings only: drop the oldest records until count slots are free.
    void EnsureFree(std::uint64_t count);
    // Linear rings only: drop count records from the front; the rest keep
    // their slots and their absolute index (discarded + ring index).
    void DropOldest(std::uint64_t count);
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
    template <typename Word>
    std::uint64_t CopyWord(std::uint64_t position, std::size_t word, std::span<Word> out) const;

    std::unique_ptr<std::uint64_t[]> records_;
    std::uint32_t capacity_ = 0;
    std::uint32_t channels_ = 0;
    std::uint64_t discarded_ = 0;
    std::uint64_t written_ = 0;
    std::uint32_t firstSlot_ = 0;  // slot of the oldest held record
    bool wrap_ = false;
    const Clock* clock_ = &SystemClock();
    // Taken at the first Add after a clear.
    bool anchored_ = false;
    std::uint64_t anchorWall_ = 0;
    std::uint64_t anchorMonotonic_ = 0;
};

// On the path of every record added, so defined where the compiler sees them.
inline std::uint64_t SampleRingBuffer::SlotNumber(std::uint64_t index) const
{
    // The index lies at most capacity records after the oldest held one, so
    // one subtraction wraps it: no division on the per-record paths.
    const std::uint64_t oldest = written_ > capacity_ ? written_ - capacity_ : 0;
    const std::uint64_t slot = firstSlot_ + (index - oldest);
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

} // namespace zk
