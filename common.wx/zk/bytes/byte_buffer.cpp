/*
 * Implements a byte array that owns one heap block and tracks the bytes in use apart from the
 * block's size. The length stays between 0 and the capacity, and there is no block exactly when
 * the capacity is 0. Growing operations allocate and copy before they replace the old block, so a
 * failed allocation leaves the contents as they were. Growth replaces the block, so pointers taken
 * from GetData() earlier must be fetched again.
 */
#include "zk/bytes/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace zk {
namespace {

constexpr int32_t kGrowthStep = 128;
constexpr int64_t kMaxSize = std::numeric_limits<int32_t>::max();

// Null means either that nothing was asked for or that memory ran out, so callers check the size
// as well. The bytes of a new block are not initialized.
std::unique_ptr<uint8_t[]> Allocate(int32_t size)
{
    return std::unique_ptr<uint8_t[]>(size > 0 ? new (std::nothrow) uint8_t[size] : nullptr);
}

} // namespace

// A failed allocation shows only as a capacity of 0.
ByteBuffer::ByteBuffer(int32_t capacity)
{
    Reserve(capacity);
}

ByteBuffer::ByteBuffer(const char* text) : ByteBuffer(text, text ? static_cast<int32_t>(std::strlen(text)) : 0) {}

ByteBuffer::ByteBuffer(const void* bytes, int32_t count)
{
    if (bytes && count > 0 && Reserve(count)) {
        std::memcpy(data_.get(), bytes, static_cast<size_t>(count));
        length_ = count;
    }
}

// Takes over the capacity too, not just the bytes in use, so a copy has the same spare room.
ByteBuffer::ByteBuffer(const ByteBuffer& other)
{
    if (Reserve(other.capacity_) && other.length_ > 0) {
        std::memcpy(data_.get(), other.data_.get(), static_cast<size_t>(other.length_));
        length_ = other.length_;
    }
}

ByteBuffer::ByteBuffer(const ByteBuffer& other, int32_t position, int32_t count)
{
    count = std::max(count, 0);
    if (!Reserve(std::max(count, kGrowthStep)))
        return;
    // A position outside the bytes in use leaves an empty buffer that still has its reserved
    // block. From 5 bytes, position 4 and count 10 give min(10, 1) = 1 byte.
    if (other.data_ && position >= 0 && position < other.length_) {
        length_ = std::min(count, other.length_ - position);
        std::memcpy(data_.get(), other.data_.get() + position, static_cast<size_t>(length_));
    }
}

// The result of Assign is dropped: when memory runs out the old contents stay, and only a direct
// call to Assign tells the caller.
ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    Assign(other);
    return *this;
}

void ByteBuffer::Free()
{
    data_.reset();
    length_ = capacity_ = 0;
}

bool ByteBuffer::Assign(const ByteBuffer& other)
{
    if (&other == this)
        return true;
    // A block that is large enough is reused with its capacity; otherwise the new one has exactly
    // the source's length, so 5 bytes assigned to a capacity of 2 give a capacity of 5.
    if (!data_ || capacity_ < other.length_) {
        auto block = Allocate(other.length_);
        if (other.length_ > 0 && !block)
            return false;
        data_ = std::move(block);
        capacity_ = other.length_;
    }
    if (other.length_ > 0)
        std::memcpy(data_.get(), other.data_.get(), static_cast<size_t>(other.length_));
    length_ = other.length_;
    return true;
}

bool ByteBuffer::Append(const void* bytes, int32_t count)
{
    if (count <= 0 || bytes == nullptr)
        return false;
    // Summed in 64 bits; past this test length_ + count fits 32 bits, which the sums below rely
    // on.
    if (length_ + int64_t{count} > kMaxSize)
        return false;
    // Kept until the copy is done: the bytes may come from this buffer.
    std::unique_ptr<uint8_t[]> old;
    if (!data_ || capacity_ < length_ + count) {
        // With 200 of 256 bytes used and 200 more to come, 256 + 128 = 384 is below 400, so the
        // piece is added as well: 584. The cap at kMaxSize still leaves enough room, as the total
        // was checked above.
        int64_t capacity = int64_t{capacity_} + kGrowthStep;
        if (capacity < length_ + count)
            capacity += count;
        capacity = std::min(capacity, kMaxSize);
        auto block = Allocate(static_cast<int32_t>(capacity));
        if (!block)
            return false;
        if (length_ > 0)
            std::memcpy(block.get(), data_.get(), static_cast<size_t>(length_));
        old = std::exchange(data_, std::move(block));
        capacity_ = static_cast<int32_t>(capacity);
    }
    std::memmove(data_.get() + length_, bytes, static_cast<size_t>(count));
    length_ += count;
    return true;
}

bool ByteBuffer::Append(const char* text)
{
    // The length is limited before the cast so that it cannot turn negative. An empty text answers
    // false, like a missing one.
    return text && Append(text, static_cast<int32_t>(std::min<size_t>(std::strlen(text), kMaxSize)));
}

bool ByteBuffer::Append(const ByteBuffer& other)
{
    return Append(other.data_.get(), other.length_);
}

bool ByteBuffer::Append(uint8_t byte)
{
    return Append(&byte, 1);
}

ByteBuffer ByteBuffer::SubBuffer(int32_t position, int32_t count) const
{
    return ByteBuffer(*this, position, count);
}

ByteBuffer ByteBuffer::Extract(int32_t position, int32_t count)
{
    // The copy has to come first, since RemoveRange moves the following bytes over the range.
    ByteBuffer part = SubBuffer(position, count);
    RemoveRange(position, count);
    return part;
}

void ByteBuffer::RemoveRange(int32_t position, int32_t count)
{
    if (!data_ || position < 0 || position >= length_ || count <= 0)
        return;
    // The 64-bit sum allows a count up to INT32_MAX. A range reaching the end only lowers the
    // length; otherwise the tail moves down, and the capacity stays in both cases.
    if (int64_t{position} + count >= length_) {
        length_ = position;
        return;
    }
    std::memmove(data_.get() + position, data_.get() + position + count,
                 static_cast<size_t>(length_ - position - count));
    length_ -= count;
}

int32_t ByteBuffer::CopyTo(void* destination, int32_t size) const
{
    if (!data_ || destination == nullptr || length_ <= 0 || length_ > size)
        return 0;
    std::memcpy(destination, data_.get(), static_cast<size_t>(length_));
    return length_;
}

// Writes no bytes, so a caller that fills the block through GetData() uses this to declare how
// many count.
bool ByteBuffer::SetLength(int32_t length)
{
    if (length < 0 || length > capacity_)
        return false;
    length_ = length;
    return true;
}

uint8_t ByteBuffer::GetByte(int32_t position) const
{
    return position >= 0 && position < length_ ? data_[position] : 0;
}

bool ByteBuffer::Reserve(int32_t capacity)
{
    // Requests below the present capacity, or not above 0, need no work and answer true. A request
    // equal to the capacity goes on and gets a new block.
    if (capacity < capacity_ || capacity <= 0)
        return capacity <= capacity_;
    auto block = Allocate(capacity);
    if (!block)
        return false;
    if (length_ > 0)
        std::memcpy(block.get(), data_.get(), static_cast<size_t>(length_));
    data_ = std::move(block);
    capacity_ = capacity;
    return true;
}

// The last two bytes are overwritten, so room for them must be reserved beyond the text. With a
// capacity of 6, bytes 4 and 5 become 0 and the length 6.
void ByteBuffer::TerminateWideAtCapacity()
{
    length_ = capacity_;
    if (capacity_ >= 2)
        data_[capacity_ - 1] = data_[capacity_ - 2] = 0;
}

void ByteBuffer::TerminateAtCapacity()
{
    length_ = capacity_;
    if (capacity_ >= 1)
        data_[capacity_ - 1] = 0;
}

bool ByteBuffer::SetFirstByte(uint8_t value)
{
    if (length_ == 0 || !data_)
        return false;
    data_[0] = value;
    return true;
}

void ByteBuffer::ZeroFill()
{
    if (length_ > 0)
        std::memset(data_.get(), 0, static_cast<size_t>(length_));
}

int32_t ByteBuffer::GetByteSum() const
{
    // Unsigned, so a very long buffer wraps instead of overflowing a signed sum.
    uint32_t sum = 0;
    for (int32_t i = 0; i < length_; ++i)
        sum += data_[i];
    return static_cast<int32_t>(sum);
}

} // namespace zk
