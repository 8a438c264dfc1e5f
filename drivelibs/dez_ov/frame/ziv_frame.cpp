/*
 * Turns requests and answers into wire bytes and back. A frame is a fixed header ending in a
 * length byte, then the payload and a two-byte checksum; wider numbers go low byte first. The
 * encoders write the header by hand and leave the checksum to drivelib::CloseFrame. The scanners
 * let drivelib::ScanFrame find and check the frame, then read the same offsets, so an offset
 * changed in an encoder must change in its scanner too.
 */
#include "ziv_frame.h"

#include <cstring>

namespace ziv_link {
namespace {

// In the order of the Service codes, which start at 1: code 3 is found at index 2.
constexpr std::string_view kServiceNames[] = {
    "ONLINE", "LOGIN", "RD_TABLE", "WR_TABLE", "WR_RD_TABLE", "RD_PAGE", "WR_PAGE",
};

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

constexpr drivelib::FrameLayout kRequestLayout{kRequestStart, kRequestHeader, 1, kMaxFramedPayload};
constexpr drivelib::FrameLayout kAnswerLayout{kAnswerStart, kAnswerHeader, 1, kMaxFramedPayload};

} // namespace

bool IsKnownService(uint8_t code)
{
    return code >= 1 && code <= std::size(kServiceNames);
}

std::string_view ServiceLogName(uint8_t code)
{
    return IsKnownService(code) ? kServiceNames[code - 1] : std::string_view("UNKNOWN");
}

std::size_t EncodeRequest(const Request& request, uint8_t* out)
{
    out[0] = kRequestStart;
    out[1] = request.busAddress;
    out[2] = request.service;
    out[3] = request.sequence;
    drivelib::PutFrameU16(out + 4, request.table);
    drivelib::PutFrameU16(out + 6, static_cast<uint16_t>(request.address));
    // The address goes out as two halves, low one first: 0x01000180 becomes 80 01 00 01, which
    // ReadU32 puts together again.
    drivelib::PutFrameU16(out + 8, static_cast<uint16_t>(request.address >> 16));
    out[10] = request.mode;
    out[11] = request.wanted;
    out[12] = request.length;
    std::memcpy(out + kRequestHeader, request.payload.data(), request.length);
    return drivelib::CloseFrame(out, kRequestHeader + request.length);
}

std::size_t EncodeAnswer(const Answer& answer, uint8_t* out)
{
    out[0] = kAnswerStart;
    out[1] = answer.busAddress;
    out[2] = answer.service;
    out[3] = answer.sequence;
    out[4] = answer.result;
    out[5] = answer.length;
    std::memcpy(out + kAnswerHeader, answer.payload.data(), answer.length);
    return drivelib::CloseFrame(out, kAnswerHeader + answer.length);
}

Scan ScanRequest(std::span<const uint8_t> bytes, Request& request)
{
    const Scan scan = drivelib::ScanFrame(bytes, kRequestLayout);
    // A frame with a bad checksum is unpacked too, so the caller must look at the status before
    // using the fields. With other statuses request is left as it was.
    if (scan.status != ScanStatus::kFrame && scan.status != ScanStatus::kBadCrc)
        return scan;
    const uint8_t* p = bytes.data();
    request.busAddress = p[1];
    request.service = p[2];
    request.sequence = p[3];
    request.table = drivelib::FrameU16(p + 4);
    request.address = ReadU32(p + 6);
    request.mode = p[10];
    request.wanted = p[11];
    request.length = p[12];
    // length is a byte, so it is at most 255, the size of the payload array.
    std::memcpy(request.payload.data(), p + kRequestHeader, request.length);
    return scan;
}

Scan ScanAnswer(std::span<const uint8_t> bytes, Answer& answer)
{
    const Scan scan = drivelib::ScanFrame(bytes, kAnswerLayout);
    if (scan.status != ScanStatus::kFrame && scan.status != ScanStatus::kBadCrc)
        return scan;
    const uint8_t* p = bytes.data();
    answer.busAddress = p[1];
    answer.service = p[2];
    answer.sequence = p[3];
    answer.result = p[4];
    answer.length = p[5];
    std::memcpy(answer.payload.data(), p + kAnswerHeader, answer.length);
    return scan;
}

} // namespace ziv_link
