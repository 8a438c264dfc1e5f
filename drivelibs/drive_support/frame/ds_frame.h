#pragma once

// The frames of the drive-support link (docs/drive-support-link.md):
// encoding, and scanning a byte stream for the next frame. The library and
// the emulator share this code, so both sides read the same wire format.

#include "frame_scan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ds_link {

inline constexpr uint8_t kStartByte = 0xB7;
inline constexpr std::size_t kMaxPayload = 2048;
inline constexpr std::size_t kRequestHeader = 6; // start byte to length
inline constexpr std::size_t kAnswerHeader = 7;
inline constexpr std::size_t kChecksumSize = drivelib::kFrameChecksumSize;
inline constexpr std::size_t kMaxRequestFrame = kRequestHeader + kMaxPayload + kChecksumSize;
inline constexpr std::size_t kMaxAnswerFrame = kAnswerHeader + kMaxPayload + kChecksumSize;
inline constexpr uint8_t kFirstAddress = 1;
inline constexpr uint8_t kLastAddress = 63;

struct Request {
    uint8_t address = 0;
    uint8_t service = 0;
    uint8_t sequence = 0;
    uint16_t length = 0;
    std::array<uint8_t, kMaxPayload> payload{};

    std::span<const uint8_t> Payload() const { return {payload.data(), length}; }
};

struct Answer {
    uint8_t address = 0;
    uint8_t service = 0;
    uint8_t sequence = 0;
    uint8_t code = 0;
    uint16_t length = 0;
    std::array<uint8_t, kMaxPayload> payload{};

    std::span<const uint8_t> Payload() const { return {payload.data(), length}; }
};

// An answer to request with code and no payload yet: the request's
// address, service and sequence number.
Answer AnswerTo(const Request& request, uint8_t code);

// Writes the frame into out (at least kMaxRequestFrame or kMaxAnswerFrame
// bytes) and answers its size. The length must be at most kMaxPayload.
std::size_t EncodeRequest(const Request& request, uint8_t* out);
std::size_t EncodeAnswer(const Answer& answer, uint8_t* out);

using drivelib::Scan;
using drivelib::ScanStatus;

// Looks at the front of bytes for one frame. With kNeedMore, reading exactly
// `needed` further bytes never reads into the next frame.
Scan ScanRequest(std::span<const uint8_t> bytes, Request& request);
Scan ScanAnswer(std::span<const uint8_t> bytes, Answer& answer);

} // namespace ds_link
