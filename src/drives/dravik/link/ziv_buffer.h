#pragma once

#include "drives/dravik/link/ziv_result.h"

#include <cstddef>
#include <cstdint>

namespace ZIV {

// The transfer buffer: a length byte and 250 data bytes. In a request the
// length is what to send or read, in an answer what arrived. The accessors
// never read past the bytes that arrived.
struct ZivBuffer {
    static constexpr size_t kDataSize = 250;

    uint8_t length = 0;
    uint8_t data[kDataSize] = {};

    void Clear();
    void Assign(const ZivBuffer& other);
    // Equal lengths and equal bytes within the length.
    bool Equals(const ZivBuffer& other) const;

    // Copies n bytes into the data area; the length stays as it is.
    int CopyIn(const void* source, size_t n);
    // Copies the first n data bytes out; kZivLengthMismatch when fewer arrived.
    int CopyOut(void* target, size_t n) const;

    // The word at data byte 2i; 0 outside the bytes that arrived.
    uint16_t GetWord(size_t i) const;
    // The 32-bit word at data byte 4i; 0 outside the bytes that arrived.
    uint32_t GetDword(size_t i) const;
    float GetFloat(size_t i, float defaultValue) const;
    // False, and nothing stored, outside the length.
    bool SetFloat(size_t i, float value);
    bool SetDword0(uint32_t value);

private:
    bool HasDword(size_t i) const;
};
static_assert(sizeof(ZivBuffer) == 251);

} // namespace ZIV
