#pragma once

#include <cstdint>
#include <memory>

namespace zk {

// A growable byte array; the container files are read into one. Sizes are
// 32-bit; an operation that would pass that size, or that cannot get the
// memory, changes nothing and answers false.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(int32_t capacity);
    explicit ByteBuffer(const char* text);
    ByteBuffer(const void* bytes, int32_t count);
    ByteBuffer(const ByteBuffer& other);
    // At most `count` bytes of `other` from `position`; capacity at least 128.
    ByteBuffer(const ByteBuffer& other, int32_t position, int32_t count);
    ByteBuffer& operator=(const ByteBuffer& other);
    ~ByteBuffer() = default;

    void Free();
    bool Assign(const ByteBuffer& other);

    // Grows by 128 bytes, or by the piece plus 128 when the piece is larger.
    bool Append(const void* bytes, int32_t count);
    bool Append(const char* text);
    bool Append(const ByteBuffer& other);
    bool Append(uint8_t byte);

    ByteBuffer SubBuffer(int32_t position, int32_t count) const;
    ByteBuffer Extract(int32_t position, int32_t count);
    void RemoveRange(int32_t position, int32_t count);
    // The length when 0 < length <= size, else 0 and nothing copied.
    int32_t CopyTo(void* destination, int32_t size) const;
    void Clear() { length_ = 0; }

    const uint8_t* GetData() const { return data_.get(); }
    uint8_t* GetData() { return data_.get(); }
    int32_t GetLength() const { return length_; }
    int32_t GetCapacity() const { return capacity_; }
    bool SetLength(int32_t length);
    uint8_t GetByte(int32_t position) const;
    // Only grows: a block of exactly `capacity` bytes keeps the bytes in use.
    bool Reserve(int32_t capacity);
    // The whole capacity is in use, its last two bytes a wide NUL.
    void TerminateWideAtCapacity();
    void TerminateAtCapacity();
    bool SetFirstByte(uint8_t value);
    void ZeroFill();
    int32_t GetByteSum() const;

private:
    int32_t length_ = 0;
    int32_t capacity_ = 0;
    std::unique_ptr<uint8_t[]> data_;
};

} // namespace zk
