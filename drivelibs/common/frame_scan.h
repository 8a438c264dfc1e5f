#pragma once

// The framing the project's drive links share: a start byte, a header that
// ends in the payload length, the payload, and a CRC-16/ARC of everything
// after the start byte, low byte first. Each link keeps its own header
// fields and services.

#include <cstddef>
#include <cstdint>
#include <span>

namespace drivelib {

enum class ScanStatus {
    kNeedMore, // `needed` more bytes at least before anything can be said
    kFrame,    // a frame of `consumed` bytes
    kBadCrc,   // a frame of `consumed` bytes whose checksum failed
    kSkipped,  // `consumed` bytes dropped: those before a start byte, or a start byte whose length is too large
};

struct Scan {
    ScanStatus status = ScanStatus::kNeedMore;
    std::size_t consumed = 0;
    std::size_t needed = 0;
};

// The header runs from the start byte to the payload; its last lengthSize
// bytes (1 or 2) hold the payload length, little-endian. A length above
// maxLength makes no frame: its start byte alone is dropped, so a corrupt
// length never makes the reader wait for bytes no frame has.
struct FrameLayout {
    uint8_t start = 0;
    std::size_t header = 0;
    std::size_t lengthSize = 1;
    std::size_t maxLength = 0;
};

inline constexpr std::size_t kFrameChecksumSize = 2;

// Looks at the front of bytes for one frame. With kNeedMore, reading exactly
// `needed` further bytes never reads into the next frame.
Scan ScanFrame(std::span<const uint8_t> bytes, const FrameLayout& layout);
// The payload length in a header that ScanFrame has seen whole.
std::size_t FrameLength(const uint8_t* frame, const FrameLayout& layout);
// Appends the checksum to a frame of `size` bytes; answers the new size.
std::size_t CloseFrame(uint8_t* frame, std::size_t size);

uint16_t FrameU16(const uint8_t* p);
void PutFrameU16(uint8_t* p, uint16_t value);

} // namespace drivelib
