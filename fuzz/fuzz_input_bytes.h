#pragma once

// The fuzz input read from the front, for targets that take their script
// from it piece by piece.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zkfuzz {

// The input read from the front; once it is used up every byte reads 0.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return size_ == 0; }
    uint8_t Next()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    // Four bytes, the first the highest.
    int32_t Next32()
    {
        uint32_t value = 0;
        for (int k = 0; k < 4; ++k)
            value = value << 8 | Next();
        return static_cast<int32_t>(value);
    }
    std::vector<uint8_t> Take(size_t n)
    {
        n = std::min(n, size_);
        std::vector<uint8_t> bytes(data_, data_ + n);
        data_ += n;
        size_ -= n;
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

} // namespace zkfuzz
