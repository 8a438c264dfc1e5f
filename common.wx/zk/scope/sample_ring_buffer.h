#pragma once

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
// (-1 in an empty slot), then one double per data column. A wrap ring
// overwrites its oldest records; a linear ring keeps them in time order from
// slot 0 and refuses records when full. Ring indices count records since the
// last clear, so record i lies in slot i mod capacity. Counts are 64-bit so
// that a long capture never wraps the index arithmetic.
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
    bool Add(std::span<const double> values);

    // The held records from ring index position up to the end of the
    // storage or the write slot; count 0 when there are none.
    SampleSpan GetSpan(std::uint64_t position) const;
    // Copies what fits of the span into a linear ring and answers the ring
    // index (in the span's ring) of the first record not taken. Records of
    // another width are never taken.
    std::uint64_t AppendSpan(std::uint64_t position, const SampleSpan& span);
    // Records written at or after position that are still held.
    std::uint64_t GetPendingCount(std::uint64_t position) const;

    // Linear rings only: drop the oldest records until count slots are free.
    void EnsureFree(std::uint64_t count);
    // Linear rings only: drop count records from the front; the rest move to
    // slot 0 and their absolute index (discarded + ring index) stays.
    void DropOldest(std::uint64_t count);
    // For readers that fill slots 0 to count - 1 themselves; false (and
    // empty) when count exceeds the capacity.
    bool SetWrittenCount(std::uint64_t count);

    std::int64_t GetTimeStamp(std::uint64_t index) const;  // kNoTimeStamp when not held
    std::int64_t GetLastTimeStamp() const;
    double GetValue(std::uint64_t index, std::uint32_t column, double defaultValue) const;

    std::uint64_t* Records() { return records_.get(); }
    const std::uint64_t* Records() const { return records_.get(); }

private:
    bool Holds(std::uint64_t index) const;
    const std::uint64_t* Slot(std::uint64_t index) const;
    std::uint64_t* Slot(std::uint64_t index);

    std::unique_ptr<std::uint64_t[]> records_;
    std::uint32_t capacity_ = 0;
    std::uint32_t channels_ = 0;
    std::uint64_t discarded_ = 0;
    std::uint64_t written_ = 0;
    bool wrap_ = false;
};

} // namespace zk
