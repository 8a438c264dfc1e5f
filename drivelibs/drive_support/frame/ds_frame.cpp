/*
 * Turns requests and answers into wire frames and back. Both encoders share one template and both
 * scanners another; the directions differ only in header size and in the answer's code byte.
 * Closing a frame and finding the next one are left to the drivelib helpers, and nothing here
 * keeps state between calls.
 */
#include "ds_frame.h"

#include <algorithm>
#include <cstring>

namespace ds_link {
namespace {

constexpr drivelib::FrameLayout kRequestLayout{kStartByte, kRequestHeader, 2, kMaxPayload};
constexpr drivelib::FrameLayout kAnswerLayout{kStartByte, kAnswerHeader, 2, kMaxPayload};

// Both directions start with address, service and sequence number and end
// their header with the length; the answer has its code between.
template <class Frame>
std::size_t EncodeFrame(const Frame& frame, std::span<const uint8_t> between, std::size_t header, uint8_t* out)
{
    out[0] = kStartByte;
    out[1] = frame.address;
    out[2] = frame.service;
    out[3] = frame.sequence;
    std::copy(between.begin(), between.end(), out + 4);
    // The length takes the header's last two bytes, so between must fill the gap before it
    // exactly: nothing in a request's 6 bytes, one byte in an answer's 7 (code at 4, length at 5
    // and 6).
    drivelib::PutFrameU16(out + header - 2, frame.length);
    std::memcpy(out + header, frame.payload.data(), frame.length);
    return drivelib::CloseFrame(out, header + frame.length);
}

template <class Frame>
Scan ScanInto(std::span<const uint8_t> bytes, const drivelib::FrameLayout& layout, Frame& frame)
{
    const Scan scan = drivelib::ScanFrame(bytes, layout);
    // A frame with a broken checksum is copied out too, so the caller can still see its sequence
    // number; with other statuses frame stays untouched.
    if (scan.status != ScanStatus::kFrame && scan.status != ScanStatus::kBadCrc)
        return scan;
    const uint8_t* p = bytes.data();
    frame.address = p[1];
    frame.service = p[2];
    frame.sequence = p[3];
    frame.length = static_cast<uint16_t>(drivelib::FrameLength(p, layout));
    std::memcpy(frame.payload.data(), p + layout.header, frame.length);
    return scan;
}

} // namespace

Answer AnswerTo(const Request& request, uint8_t code)
{
    Answer answer;
    answer.address = request.address;
    answer.service = request.service;
    answer.sequence = request.sequence;
    answer.code = code;
    return answer;
}

std::size_t EncodeRequest(const Request& request, uint8_t* out)
{
    return EncodeFrame(request, {}, kRequestHeader, out);
}

std::size_t EncodeAnswer(const Answer& answer, uint8_t* out)
{
    return EncodeFrame(answer, {&answer.code, 1}, kAnswerHeader, out);
}

Scan ScanRequest(std::span<const uint8_t> bytes, Request& request)
{
    return ScanInto(bytes, kRequestLayout, request);
}

Scan ScanAnswer(std::span<const uint8_t> bytes, Answer& answer)
{
    const Scan scan = ScanInto(bytes, kAnswerLayout, answer);
    // Only with these statuses is byte 4 sure to be there; a shorter buffer may end before it.
    if (scan.status == ScanStatus::kFrame || scan.status == ScanStatus::kBadCrc)
        answer.code = bytes[4];
    return scan;
}

} // namespace ds_link
