#include "zk/scope/sample_ring_buffer.h"

#include "zk/platform/clock.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

namespace zk {
namespace {

constexpr std::uint64_t kMaxStorageWords = (std::uint64_t{1} << 32) / sizeof(std::uint64_t);
const std::uint64_t kNaNWord = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
constexpr std::uint64_t kNoTimeStampWord = ~std::uint64_t{0};

} // namespace

SampleRingBuffer::SampleRingBuffer(std::uint32_t capacity, std::uint32_t channels, bool wrap)
{
    Create(capacity, channels, wrap);
}

bool SampleRingBuffer::IsStorageSizeAllowed(std::uint32_t capacity, std::uint32_t channels)
{
    return std::uint64_t{capacity} * (std::uint64_t{channels} + 1) < kMaxStorageWords;
}

bool SampleRingBuffer::Create(std::uint32_t capacity, std::uint32_t channels, bool wrap)
{
    Free();
    wrap_ = wrap;
    if (!IsStorageSizeAllowed(capacity, channels))
        return false;
    if (capacity == 0)
        return true;
    const std::size_t words = std::size_t{capacity} * (std::size_t{channels} + 1);
    records_.reset(new (std::nothrow) std::uint64_t[words]);
    if (!records_)
        return false;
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

const std::uint64_t* SampleRingBuffer::Slot(std::uint64_t index) const
{
    return records_.get() + (index % capacity_) * GetRecordWords();
}

std::uint64_t* SampleRingBuffer::Slot(std::uint64_t index)
{
    return records_.get() + (index % capacity_) * GetRecordWords();
}

bool SampleRingBuffer::AddAt(std::span<const double> values, std::int64_t timeStamp)
{
    if (!records_ || (!wrap_ && written_ >= capacity_))
        return false;
    std::uint64_t* slot = Slot(written_);
    const std::size_t taken = std::min<std::size_t>(values.size(), channels_);
    // A short list must not leave the overwritten record's values behind.
    if (taken > 0)
        std::memcpy(slot + 1, values.data(), taken * sizeof(double));
    std::fill(slot + 1 + taken, slot + GetRecordWords(), kNaNWord);
    slot[0] = std::bit_cast<std::uint64_t>(timeStamp);
    ++written_;
    return true;
}

bool SampleRingBuffer::Add(std::span<const double> values)
{
    return AddAt(values, static_cast<std::int64_t>(WallClockTicks()));
}

SampleSpan SampleRingBuffer::GetSpan(std::uint64_t position) const
{
    SampleSpan span;
    span.firstIndex = position;
    span.recordWords = GetRecordWords();
    if (!records_ || position >= written_)
        return span;
    const std::uint64_t first = GetFirstIndex();
    if (position < first) {
        span.skipped = first - position;
        position = first;
    }
    const std::uint64_t writeSlot = written_ % capacity_;
    const std::uint64_t startSlot = position % capacity_;
    span.records = Slot(position);
    span.firstIndex = position;
    span.count = writeSlot > startSlot ? writeSlot - startSlot : capacity_ - startSlot;
    return span;
}

std::uint64_t SampleRingBuffer::AppendSpan(std::uint64_t position, const SampleSpan& span)
{
    if (wrap_ || !records_ || span.count == 0 || span.records == nullptr || span.recordWords != GetRecordWords())
        return position;
    const std::uint64_t taken = std::min<std::uint64_t>(capacity_ - written_, span.count);
    std::memcpy(Slot(written_), span.records, taken * GetRecordWords() * sizeof(std::uint64_t));
    written_ += taken;
    return span.firstIndex + taken;
}

std::uint64_t SampleRingBuffer::GetPendingCount(std::uint64_t position) const
{
    if (position >= written_)
        return 0;
    return std::min<std::uint64_t>(written_ - position, capacity_);
}

void SampleRingBuffer::EnsureFree(std::uint64_t count)
{
    if (wrap_)
        return;
    const std::uint64_t free = capacity_ - written_;
    if (free < count)
        DropOldest(count - free);
}

void SampleRingBuffer::DropOldest(std::uint64_t count)
{
    if (wrap_ || count == 0)
        return;
    if (count < written_) {
        std::memmove(records_.get(), Slot(count), (written_ - count) * GetRecordWords() * sizeof(std::uint64_t));
        discarded_ += count;
        written_ -= count;
    } else {
        discarded_ += written_;
        written_ = 0;
    }
}

bool SampleRingBuffer::SetWrittenCount(std::uint64_t count)
{
    discarded_ = 0;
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
    if (!Holds(index) || column >= channels_)
        return defaultValue;
    return std::bit_cast<double>(Slot(index)[1 + column]);
}

} // namespace zk
