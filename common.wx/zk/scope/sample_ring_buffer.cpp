/*
 * Keeps time-stamped records in one circular block and hands them out as runs that are contiguous
 * in memory. Both span getters share SpanUpTo and differ only in how an index becomes a slot;
 * column and stamp copies walk the ring through those spans. In a wrap ring the written count
 * grows past the capacity and the oldest index is derived from it. In a linear ring the count
 * never exceeds the capacity, and dropping moves the first slot or the count, not the records.
 */
#include "zk/scope/sample_ring_buffer.h"

#include "zk/platform/clock.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

namespace zk {
namespace {

constexpr std::uint64_t kMaxStorageWords = (std::uint64_t{1} << 32) / sizeof(std::uint64_t);
// All bits set is the signed value -1, so an emptied slot's word reads back as kNoTimeStamp.
constexpr std::uint64_t kNoTimeStampWord = ~std::uint64_t{0};

// Copies records from a span. A span of a wrap ring may lie under the
// adding thread's writes: the reader checks afterwards which records it can
// keep (see GetFirstIntactIndex), so this one copy races by design and is
// hidden from the race checker, which cannot see that check.
#if defined(__SANITIZE_THREAD__)
__attribute__((no_sanitize_thread)) void CopyRecordWords(std::uint64_t* to, const std::uint64_t* from,
                                                         std::size_t words)
{
    // Not memcpy: the checker watches that call in any function.
    for (std::size_t i = 0; i < words; ++i)
        to[i] = from[i];
}
#else
void CopyRecordWords(std::uint64_t* to, const std::uint64_t* from, std::size_t words)
{
    std::memcpy(to, from, words * sizeof(std::uint64_t));
}
#endif

} // namespace

SampleRingBuffer::SampleRingBuffer(std::uint32_t capacity, std::uint32_t channels, bool wrap)
{
    Create(capacity, channels, wrap);
}

bool SampleRingBuffer::IsStorageSizeAllowed(std::uint32_t capacity, std::uint32_t channels)
{
    // Widening before the addition keeps the product exact: even the largest arguments give 2^64 -
    // 2^32. With 65536 records, 8190 channels make 536805376 words, below the limit of 536870912;
    // 8191 channels reach it and are refused.
    return std::uint64_t{capacity} * (std::uint64_t{channels} + 1) < kMaxStorageWords;
}

bool SampleRingBuffer::Create(std::uint32_t capacity, std::uint32_t channels, bool wrap)
{
    // The old records are gone even when the new size is then refused.
    Free();
    wrap_ = wrap;
    if (!IsStorageSizeAllowed(capacity, channels))
        return false;
    // Succeeds without storage; the channel count stays 0 and adds are refused.
    if (capacity == 0)
        return true;
    const std::size_t words = std::size_t{capacity} * (std::size_t{channels} + 1);
    records_.reset(new (std::nothrow) std::uint64_t[words]);
    if (!records_)
        return false;
    // Set only once the storage exists, and before Clear, which takes its loop bounds from both
    // fields to fill the uninitialised words.
    capacity_ = capacity;
    channels_ = channels;
    Clear();
    return true;
}

void SampleRingBuffer::Free()
{
    records_.reset();
    capacity_ = 0;
    channels_ = 0;
    discarded_ = 0;
    written_ = 0;
    started_ = 0;
    firstSlot_ = 0;
    writeSlot_ = 0;
    anchored_ = false;
}

void SampleRingBuffer::Clear()
{
    if (records_) {
        const std::size_t words = GetRecordWords();
        std::uint64_t* slot = records_.get();
        for (std::uint32_t i = 0; i < capacity_; ++i, slot += words) {
            slot[0] = kNoTimeStampWord;
            std::fill(slot + 1, slot + words, kNaNWord);
        }
    }
    discarded_ = 0;
    written_ = 0;
    started_ = 0;
    firstSlot_ = 0;
    writeSlot_ = 0;
    anchored_ = false;
}

std::uint64_t SampleRingBuffer::GetFirstIndex() const
{
    if (IsEmpty())
        return kNoIndex;
    return written_ > capacity_ ? written_ - capacity_ : 0;
}

std::uint64_t SampleRingBuffer::GetLastIndex() const
{
    return IsEmpty() ? kNoIndex : written_ - 1;
}

std::uint64_t SampleRingBuffer::GetStoredCount() const
{
    return records_ ? std::min<std::uint64_t>(written_, capacity_) : 0;
}

bool SampleRingBuffer::Holds(std::uint64_t index) const
{
    return !IsEmpty() && index >= GetFirstIndex() && index < written_;
}

std::int64_t SampleRingBuffer::StampNow()
{
    // Read before the anchor is taken, so the first stamp has an elapsed time of 0 and equals the
    // wall clock. With an anchor of wall 1000 and monotonic 50, a reading of 80 gives 1030.
    const std::uint64_t monotonic = clock_->Monotonic();
    if (!anchored_) {
        anchorWall_ = clock_->Wall();
        anchorMonotonic_ = monotonic;
        anchored_ = true;
    }
    return static_cast<std::int64_t>(anchorWall_ + (monotonic - anchorMonotonic_));
}

// With capacity 4 and 6 written, position 0 moves up to index 2 with 2 skipped; that is slot 2, so
// the span stops after 2 records at the storage end. Asking again from index 4 yields the rest
// from slot 0. slotOf runs only for a held index and with storage present, so a modulo by the
// capacity cannot divide by zero.
template <typename SlotOf>
SampleSpan SampleRingBuffer::SpanUpTo(std::uint64_t position, std::uint64_t written, SlotOf&& slotOf) const
{
    SampleSpan span;
    span.firstIndex = position;
    span.recordWords = GetRecordWords();
    if (!records_ || position >= written)
        return span;
    const std::uint64_t first = written > capacity_ ? written - capacity_ : 0;
    if (position < first) {
        span.skipped = first - position;
        position = first;
    }
    const std::uint64_t startSlot = slotOf(position);
    span.records = records_.get() + startSlot * span.recordWords;
    span.firstIndex = position;
    span.count = std::min<std::uint64_t>(written - position, capacity_ - startSlot);
    return span;
}

SampleSpan SampleRingBuffer::GetSpan(std::uint64_t position) const
{
    return SpanUpTo(position, written_, [this](std::uint64_t index) { return SlotNumber(index); });
}

SampleSpan SampleRingBuffer::GetSpanAsOf(std::uint64_t position, std::uint64_t written) const
{
    // Once per span, not per record: the division keeps this off every
    // field the adding thread moves.
    return SpanUpTo(position, written, [this](std::uint64_t index) { return index % capacity_; });
}

std::uint64_t SampleRingBuffer::AppendSpan(std::uint64_t position, const SampleSpan& span)
{
    // Nothing is taken here, so the caller's position comes back unchanged. Past this check the
    // answer counts from the span's first index, which already lies beyond any skipped records.
    if (wrap_ || !records_ || span.count == 0 || span.records == nullptr || span.recordWords != GetRecordWords())
        return position;
    const std::uint64_t taken = std::min<std::uint64_t>(capacity_ - written_, span.count);
    // The free slots may wrap round the end of the storage.
    const std::uint64_t writeSlot = SlotNumber(written_);
    // With capacity 4 and one record held in slot 1, a span of 4 has 3 taken: two go to slots 2
    // and 3, the third to slot 0.
    const std::uint64_t toEnd = std::min<std::uint64_t>(taken, capacity_ - writeSlot);
    const std::size_t words = GetRecordWords();
    CopyRecordWords(records_.get() + writeSlot * words, span.records, toEnd * words);
    CopyRecordWords(records_.get(), span.records + toEnd * words, (taken - toEnd) * words);
    written_ += taken;
    return span.firstIndex + taken;
}

template <typename Word>
std::uint64_t SampleRingBuffer::CopyWord(std::uint64_t position, std::size_t word, std::span<Word> out) const
{
    // GetSpan would move a lost position up to the oldest held record, and the output would then
    // start with a different record than the one asked for.
    if (!Holds(position))
        return 0;
    std::uint64_t copied = 0;
    while (copied < out.size()) {
        const SampleSpan span = GetSpan(position + copied);
        if (span.count == 0)
            break;
        const std::uint64_t count = std::min<std::uint64_t>(span.count, out.size() - copied);
        const std::uint64_t* source = span.records + word;
        Word* target = out.data() + copied;
        for (std::uint64_t n = 0; n < count; ++n, source += span.recordWords)
            target[n] = std::bit_cast<Word>(*source);
        copied += count;
    }
    return copied;
}

std::uint64_t SampleRingBuffer::CopyTimeStamps(std::uint64_t position, std::span<std::int64_t> stamps) const
{
    return CopyWord(position, 0, stamps);
}

std::uint64_t SampleRingBuffer::CopyColumn(std::uint64_t position, std::uint32_t column, std::span<double> values) const
{
    return column < channels_ ? CopyWord(position, std::size_t{column} + 1, values) : 0;
}

std::uint64_t SampleRingBuffer::GetPendingCount(std::uint64_t position) const
{
    // One load serves both the comparison and the subtraction, so an add in between cannot make
    // them disagree.
    const std::uint64_t written = GetPublishedCount();
    return position < written ? std::min<std::uint64_t>(written - position, capacity_) : 0;
}

void SampleRingBuffer::EnsureFree(std::uint64_t count)
{
    if (wrap_)
        return;
    const std::uint64_t free = capacity_ - written_;
    // A count above the capacity asks to drop more than is held, which DropOldest turns into
    // emptying the ring.
    if (free < count)
        DropOldest(count - free);
}

void SampleRingBuffer::DropOldest(std::uint64_t count)
{
    if (wrap_ || count == 0)
        return;
    if (count < written_) {
        // Worked out while the old first slot still stands: with capacity 4 and first slot 3,
        // dropping 2 gives 5 - 4 = slot 1.
        firstSlot_ = static_cast<std::uint32_t>(SlotNumber(count));
        discarded_ += count;
        written_ -= count;
    } else {
        // Counts only the records really held, not the number asked for.
        discarded_ += written_;
        written_ = 0;
        firstSlot_ = 0;
    }
}

void SampleRingBuffer::DropNewest(std::uint64_t count)
{
    // The limit keeps the unsigned count from wrapping below zero. The discarded count stays, so
    // the next records take over the absolute indices given back.
    if (!wrap_)
        written_ -= std::min(count, written_);
}

bool SampleRingBuffer::SetWrittenCount(std::uint64_t count)
{
    // The slots were filled from slot 0, so an earlier drop's first slot and discarded count must
    // not shift the indices.
    discarded_ = 0;
    firstSlot_ = 0;
    if (count > capacity_) {
        written_ = 0;
        return false;
    }
    written_ = count;
    return true;
}

std::int64_t SampleRingBuffer::GetTimeStamp(std::uint64_t index) const
{
    return Holds(index) ? std::bit_cast<std::int64_t>(Slot(index)[0]) : kNoTimeStamp;
}

std::int64_t SampleRingBuffer::GetLastTimeStamp() const
{
    return IsEmpty() ? kNoTimeStamp : GetTimeStamp(written_ - 1);
}

double SampleRingBuffer::GetValue(std::uint64_t index, std::uint32_t column, double defaultValue) const
{
    // Without the column check, the word after a record's last value would be read, which is the
    // next record's time stamp or lies past the storage. A held value that was missing when added
    // comes back as NaN, not as the default.
    if (!Holds(index) || column >= channels_)
        return defaultValue;
    return std::bit_cast<double>(Slot(index)[1 + column]);
}

} // namespace zk
