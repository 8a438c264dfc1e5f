// The library's receive path fed by a played drive: answers of any shape,
// split anywhere, late, corrupt or oversized, for table, page and
// write-read calls. No call reads past its buffers or hangs; when the drive
// sent only whole frames, the result is the one the first of them that
// answers the call decides.
//
// Input: the call (byte 0), its length or capacity (byte 1), the bus
// address (byte 2), then pieces of the stream the drive sends. A piece
// with an odd tag is a frame built here with a valid checksum unless asked:
// [tag][flaws][result][length][payload...]; flaws bit 0 a wrong sequence,
// bit 1 a wrong service, bit 2 a wrong bus address, bit 3 a broken
// checksum. A piece with an even tag is [tag][count][bytes...] as they are.

#include "fuzz_fail.h"
#include "link_reads.h"
#include "link_result.h"
#include "link_session.h"
#include "played_transport.h"
#include "transport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using ziv_link::Service;
using Bytes = std::vector<uint8_t>;

struct Call {
    Service service;
    uint8_t length; // the page length, or the table capacity (0 for 250)
};

Call CallOf(uint8_t kind, uint8_t length)
{
    switch (kind % 3) {
    case 0: return {Service::kReadTable, length};
    case 1: return {Service::kReadPage, static_cast<uint8_t>(1 + length % ziv_link::kMaxPayload)};
    default: return {Service::kWriteReadTable, 0};
    }
}

// What the call must answer, as long as the stream holds whole frames only.
struct Expected {
    uint8_t result = dez_ov::kLinkOffline;
    Bytes payload;
};

class StreamBuilder {
public:
    StreamBuilder(Call call, uint8_t busAddress) : call_(call), busAddress_(busAddress) {}

    void AddFrame(uint8_t flaws, uint8_t result, const uint8_t* payload, uint8_t length)
    {
        ziv_link::Answer answer;
        answer.busAddress = static_cast<uint8_t>(busAddress_ + (flaws >> 2 & 1));
        answer.service = static_cast<uint8_t>(static_cast<uint8_t>(call_.service) + (flaws >> 1 & 1));
        answer.sequence = static_cast<uint8_t>(flaws & 1);
        answer.result = result;
        answer.length = length;
        std::memcpy(answer.payload.data(), payload, length);
        uint8_t frame[ziv_link::kMaxAnswerFrame];
        const std::size_t size = ziv_link::EncodeAnswer(answer, frame);
        const bool broken = flaws & 8;
        if (broken)
            frame[size - 1] ^= 0x01;
        stream_.insert(stream_.end(), frame, frame + size);
        if (decided_)
            return;
        if (broken) {
            Decide(dez_ov::kAnswerChecksum);
        } else if ((flaws & 7) == 0) {
            if (length > ziv_link::kMaxPayload)
                Decide(dez_ov::kAnswerLength);
            else if (result != dez_ov::kLinkOk)
                Decide(result);
            else if (length > Limit() || (call_.service == Service::kReadPage && length != call_.length))
                Decide(dez_ov::kAnswerLength);
            else
                Decide(dez_ov::kLinkOk, Bytes(payload, payload + length));
        }
    }

    void AddRaw(const uint8_t* bytes, std::size_t size)
    {
        stream_.insert(stream_.end(), bytes, bytes + size);
        raw_ = true;
    }

    Bytes& Stream() { return stream_; }
    std::optional<Expected> Outcome() const { return raw_ ? std::nullopt : std::optional(expected_); }
    std::size_t Limit() const
    {
        if (call_.service == Service::kReadPage)
            return call_.length;
        return call_.length == 0 || call_.length > ziv_link::kMaxPayload ? ziv_link::kMaxPayload : call_.length;
    }

private:
    void Decide(uint8_t result, Bytes payload = {})
    {
        decided_ = true;
        expected_ = {result, std::move(payload)};
    }

    Call call_;
    uint8_t busAddress_;
    Bytes stream_;
    bool raw_ = false;
    bool decided_ = false;
    Expected expected_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const Call call = CallOf(data[0], data[1]);
    uint8_t busAddress = data[2];
    StreamBuilder builder(call, busAddress);
    std::size_t at = 3;
    while (at < size) {
        const uint8_t tag = data[at++];
        auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        if (tag & 1) {
            const uint8_t flaws = next();
            const uint8_t result = next();
            const uint8_t length = next();
            uint8_t payload[ziv_link::kMaxFramedPayload]{};
            const std::size_t given = std::min<std::size_t>(length, size - at);
            std::memcpy(payload, data + at, given);
            at += given;
            builder.AddFrame(flaws, result, payload, length);
        } else {
            const std::size_t count = std::min<std::size_t>(next(), size - at);
            builder.AddRaw(data + at, count);
            at += count;
        }
    }

    dez_ov::LinkSession session;
    session.UseTransport(std::make_unique<PlayedTransport>(builder.Stream(), ziv_link::kMaxRequestFrame));
    FuzzCheck(session.SetBusAddress(1, &busAddress) == dez_ov::kLinkOk, "bus address");
    ziv_link::Request request;
    request.service = static_cast<uint8_t>(call.service);
    // Exactly the room the call promises, so a byte beyond it is caught.
    Bytes buffer(builder.Limit());
    uint8_t result = 0;
    uint8_t length = 0;
    if (call.service == Service::kReadPage) {
        request.wanted = call.length;
        result = dez_ov::ReadPage(session, request, call.length, buffer.data());
        length = result == dez_ov::kLinkOk ? call.length : 0;
    } else {
        request.wanted = call.length;
        result = dez_ov::ReadInto(session, request, call.length, &length, buffer.data());
        FuzzCheck(result == dez_ov::kLinkOk || length == 0, "a failed read reports no bytes");
    }
    FuzzCheck(length <= builder.Limit(), "the read stays within its room");
    if (const std::optional<Expected> expected = builder.Outcome()) {
        FuzzCheck(result == expected->result, "the result of the first frame that answers the call");
        FuzzCheck(Bytes(buffer.begin(), buffer.begin() + length) == expected->payload, "the payload read");
    }
    return 0;
}
