#include "ziv_frame.h"

#include "zk/bytes/crc16.h"

#include <algorithm>
#include <cstring>

namespace ziv_link {
namespace {

constexpr std::string_view kServiceNames[] = {
    "ONLINE", "LOGIN", "RD_TABLE", "WR_TABLE", "WR_RD_TABLE", "RD_PAGE", "WR_PAGE",
};

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void WriteU16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

// Closes a frame of `size` bytes so far with its checksum; answers the new size.
std::size_t AppendChecksum(uint8_t* frame, std::size_t size)
{
    WriteU16(frame + size, zk::Crc16Arc(frame + 1, size - 1));
    return size + kChecksumSize;
}

// The framing both directions share: skip to the start byte, wait for the
// header and then the whole frame, check the sum.
Scan ScanFrame(std::span<const uint8_t> bytes, uint8_t start, std::size_t header)
{
    if (bytes.empty())
        return {ScanStatus::kNeedMore, 0, header};
    if (bytes[0] != start) {
        const auto next = std::find(bytes.begin(), bytes.end(), start);
        return {ScanStatus::kSkipped, static_cast<std::size_t>(next - bytes.begin()), 0};
    }
    if (bytes.size() < header)
        return {ScanStatus::kNeedMore, 0, header - bytes.size()};
    const std::size_t size = header + bytes[header - 1] + kChecksumSize;
    if (bytes.size() < size)
        return {ScanStatus::kNeedMore, 0, size - bytes.size()};
    const uint16_t sum = zk::Crc16Arc(bytes.data() + 1, size - kChecksumSize - 1);
    const bool good = sum == ReadU16(bytes.data() + size - kChecksumSize);
    return {good ? ScanStatus::kFrame : ScanStatus::kBadCrc, size, 0};
}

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
    WriteU16(out + 4, request.table);
    WriteU16(out + 6, static_cast<uint16_t>(request.address));
    WriteU16(out + 8, static_cast<uint16_t>(request.address >> 16));
    out[10] = request.mode;
    out[11] = request.wanted;
    out[12] = request.length;
    std::memcpy(out + kRequestHeader, request.payload.data(), request.length);
    return AppendChecksum(out, kRequestHeader + request.length);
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
    return AppendChecksum(out, kAnswerHeader + answer.length);
}

Scan ScanRequest(std::span<const uint8_t> bytes, Request& request)
{
    const Scan scan = ScanFrame(bytes, kRequestStart, kRequestHeader);
    if (scan.status != ScanStatus::kFrame && scan.status != ScanStatus::kBadCrc)
        return scan;
    const uint8_t* p = bytes.data();
    request.busAddress = p[1];
    request.service = p[2];
    request.sequence = p[3];
    request.table = ReadU16(p + 4);
    request.address = ReadU32(p + 6);
    request.mode = p[10];
    request.wanted = p[11];
    request.length = p[12];
    std::memcpy(request.payload.data(), p + kRequestHeader, request.length);
    return scan;
}

Scan ScanAnswer(std::span<const uint8_t> bytes, Answer& answer)
{
    const Scan scan = ScanFrame(bytes, kAnswerStart, kAnswerHeader);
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
