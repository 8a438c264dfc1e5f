#pragma once

// The frames of the drive link (docs/drive-link.md): encoding, and scanning
// a byte stream for the next frame. The library and the drive emulator share
// this code, so both sides read the same wire format.

#include "frame_scan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ziv_link {

inline constexpr uint8_t kRequestStart = 0xA5;
inline constexpr uint8_t kAnswerStart = 0x5A;
inline constexpr std::size_t kMaxPayload = 250;
// The length byte can say more than a payload may hold; such a frame is
// still read whole, so the stream stays in step.
inline constexpr std::size_t kMaxFramedPayload = 255;
inline constexpr std::size_t kRequestHeader = 13; // start byte to length byte
inline constexpr std::size_t kAnswerHeader = 6;
inline constexpr std::size_t kChecksumSize = 2;
inline constexpr std::size_t kMaxRequestFrame = kRequestHeader + kMaxFramedPayload + kChecksumSize;
inline constexpr std::size_t kMaxAnswerFrame = kAnswerHeader + kMaxFramedPayload + kChecksumSize;

enum class Service : uint8_t {
    kOnline = 1,
    kLogin = 2,
    kReadTable = 3,
    kWriteTable = 4,
    kWriteReadTable = 5,
    kReadPage = 6,
    kWritePage = 7,
};

bool IsKnownService(uint8_t code);
// "RD_TABLE" and the like; "UNKNOWN" for a code no service has.
std::string_view ServiceLogName(uint8_t code);

struct Request {
    uint8_t busAddress = 0;
    uint8_t service = 0;
    uint8_t sequence = 0;
    uint16_t table = 0; // or the memory selector
    uint32_t address = 0;
    uint8_t mode = 0;
    uint8_t wanted = 0;
    uint8_t length = 0;
    std::array<uint8_t, kMaxFramedPayload> payload{};

    std::span<const uint8_t> Payload() const { return {payload.data(), length}; }
};

struct Answer {
    uint8_t busAddress = 0;
    uint8_t service = 0;
    uint8_t sequence = 0;
    uint8_t result = 0;
    uint8_t length = 0;
    std::array<uint8_t, kMaxFramedPayload> payload{};

    std::span<const uint8_t> Payload() const { return {payload.data(), length}; }
};

// Writes the frame into out (at least kMaxRequestFrame or kMaxAnswerFrame
// bytes) and answers its size.
std::size_t EncodeRequest(const Request& request, uint8_t* out);
std::size_t EncodeAnswer(const Answer& answer, uint8_t* out);

using drivelib::Scan;
using drivelib::ScanStatus;

// Looks at the front of bytes for one frame. With kNeedMore, reading exactly
// `needed` further bytes never reads into the next frame.
Scan ScanRequest(std::span<const uint8_t> bytes, Request& request);
Scan ScanAnswer(std::span<const uint8_t> bytes, Answer& answer);

} // namespace ziv_link
