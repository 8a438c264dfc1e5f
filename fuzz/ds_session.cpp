// The drive-support session fed by a played line: answers of any shape,
// split anywhere, stale, corrupt or oversized, for one exchange or a
// parameter-list read of several pages. No call reads past its buffers or
// hangs; a list is delivered whole or not at all and leaves the progress
// at 100; when the line carried only whole frames, a single exchange ends
// with what the first frame that settles it says.
//
// Input: the call (byte 0), the drive address (byte 1), then pieces of the
// stream the line carries. A piece with an odd tag is a frame built here:
// [tag][flaws][code][length, 2 bytes][payload...]; flaws bit 0 another address,
// bit 1 another service, bit 2 a broken checksum, bits 4 and 5 added to
// the sequence number 1. A piece with an even tag is [tag][count][bytes...]
// as they are.

#include "ds_session.h"
#include "frame/ds_codes.h"
#include "frame/ds_frame.h"
#include "frame/ds_services.h"
#include "fuzz_fail.h"
#include "played_transport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using ds_link::Service;
using Bytes = std::vector<uint8_t>;

const Service kSessionCalls[] = {Service::kDriveId, Service::kSerial, Service::kStatus,
                                 Service::kRead,    Service::kWrite,  Service::kList};

// The first frame of a single exchange that settles it: a broken checksum
// anywhere, or the first that echoes the request.
class ExchangeOutcome {
public:
    void Frame(bool broken, bool ours, const ds_link::Answer& answer, const ds_link::ServiceSpec& spec)
    {
        if (code_)
            return;
        if (broken)
            code_ = ds_link::kBadChecksum;
        else if (ours && answer.code != ds_link::kCodeOk)
            code_ = answer.length == 0 ? answer.code : uint8_t{ds_link::kBadFrame};
        else if (ours)
            code_ = ds_link::AnswerFits(spec, answer.Payload()) ? uint8_t{ds_link::kCodeOk} : uint8_t{ds_link::kBadFrame};
    }
    void Raw() { raw_ = true; }
    // Without any frame that settles it the line hangs up: 9.
    std::optional<uint8_t> Code() const
    {
        return raw_ ? std::nullopt : std::optional<uint8_t>(code_.value_or(ds_link::kPortMissing));
    }

private:
    std::optional<uint8_t> code_;
    bool raw_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Service service = kSessionCalls[data[0] % std::size(kSessionCalls)];
    const ds_link::ServiceSpec& spec = *ds_link::FindService(static_cast<uint8_t>(service));
    const uint8_t address = static_cast<uint8_t>(1 + data[1] % ds_link::kLastAddress);
    Bytes stream;
    ExchangeOutcome outcome;
    std::size_t at = 2;
    while (at < size) {
        const uint8_t tag = data[at++];
        auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        if (tag & 1) {
            const uint8_t flaws = next();
            ds_link::Answer answer;
            answer.address = static_cast<uint8_t>(address + (flaws & 1));
            answer.service = static_cast<uint8_t>(static_cast<uint8_t>(service) + (flaws >> 1 & 1));
            answer.sequence = static_cast<uint8_t>(1 + (flaws >> 4 & 3));
            answer.code = next();
            const std::size_t low = next();
            answer.length = static_cast<uint16_t>(std::min<std::size_t>(low | next() << 8, ds_link::kMaxPayload));
            const std::size_t given = std::min<std::size_t>(answer.length, size - at);
            std::memcpy(answer.payload.data(), data + at, given);
            at += given;
            Bytes frame(ds_link::kMaxAnswerFrame);
            frame.resize(ds_link::EncodeAnswer(answer, frame.data()));
            const bool broken = flaws & 4;
            if (broken)
                frame.back() ^= 0x01;
            stream.insert(stream.end(), frame.begin(), frame.end());
            outcome.Frame(broken, (flaws & 0x33) == 0, answer, spec);
        } else {
            const std::size_t count = std::min<std::size_t>(next(), size - at);
            stream.insert(stream.end(), data + at, data + at + count);
            at += count;
            outcome.Raw();
        }
    }

    ds_link::Session session;
    session.UseTransport(std::make_unique<PlayedTransport>(std::move(stream), ds_link::kMaxRequestFrame), false);
    uint8_t code = 0;
    if (service == Service::kList) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        code = session.ReadList(address, 2, [&](int32_t first, int32_t second) { pairs.emplace_back(first, second); });
        FuzzCheck(code == ds_link::kCodeOk || pairs.empty(), "a failed list delivers nothing");
        FuzzCheck(pairs.size() <= ds_link::kMaxListPairs, "a list stays within its bound");
    } else {
        ds_link::Request request = ds_link::MakeRequest(address, service, {.type = 2, .a = 30, .value = 7});
        ds_link::Answer answer;
        code = session.Call(request, answer).code;
        FuzzCheck(request.sequence == 1, "the first request on a line carries 1");
        if (const std::optional<uint8_t> expected = outcome.Code())
            FuzzCheck(code == *expected, "the code of the first frame that settles the exchange");
        if (code == ds_link::kCodeOk)
            FuzzCheck(ds_link::AnswerFits(spec, answer.Payload()), "a successful answer has its service's shape");
    }
    FuzzCheck(session.Progress() == 100, "no list read runs once the call returned");
    return 0;
}
