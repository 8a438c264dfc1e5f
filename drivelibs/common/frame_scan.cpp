/*
 * Finds one frame at the front of a byte buffer and closes frames that are to be sent. ScanFrame
 * works in stages, start byte, header, length, checksum, and reads a field only once enough bytes
 * are there. It changes nothing in the buffer; its result tells how many bytes are used up or
 * still needed.
 */
#include "frame_scan.h"

#include "zk/bytes/crc16.h"

#include <algorithm>

namespace drivelib {

uint16_t FrameU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void PutFrameU16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

std::size_t FrameLength(const uint8_t* frame, const FrameLayout& layout)
{
    // With a header of 5 and a length size of 2, the length is in bytes 3 and 4.
    const uint8_t* length = frame + layout.header - layout.lengthSize;
    return layout.lengthSize == 1 ? length[0] : FrameU16(length);
}

std::size_t CloseFrame(uint8_t* frame, std::size_t size)
{
    // The size must be at least 1, and the buffer needs two bytes of room after it.
    PutFrameU16(frame + size, zk::Crc16Arc(frame + 1, size - 1));
    return size + kFrameChecksumSize;
}

Scan ScanFrame(std::span<const uint8_t> bytes, const FrameLayout& layout)
{
    if (bytes.empty())
        return {ScanStatus::kNeedMore, 0, layout.header};
    if (bytes[0] != layout.start) {
        // With no start byte in sight, find answers the end and all bytes are dropped.
        const auto next = std::find(bytes.begin(), bytes.end(), layout.start);
        return {ScanStatus::kSkipped, static_cast<std::size_t>(next - bytes.begin()), 0};
    }
    if (bytes.size() < layout.header)
        return {ScanStatus::kNeedMore, 0, layout.header - bytes.size()};
    const std::size_t length = FrameLength(bytes.data(), layout);
    if (length > layout.maxLength)
        return {ScanStatus::kSkipped, 1, 0};
    // A header of 4 and a length of 5 make a frame of 11 bytes.
    const std::size_t size = layout.header + length + kFrameChecksumSize;
    if (bytes.size() < size)
        return {ScanStatus::kNeedMore, 0, size - bytes.size()};
    const uint16_t sum = zk::Crc16Arc(bytes.data() + 1, size - kFrameChecksumSize - 1);
    const bool good = sum == FrameU16(bytes.data() + size - kFrameChecksumSize);
    return {good ? ScanStatus::kFrame : ScanStatus::kBadCrc, size, 0};
}

} // namespace drivelib
