// The emulator's request scanner and drive model over arbitrary bytes: every
// accepted request encodes back to its bytes, and the drive answers it with
// the request's header and a payload that fits a frame.

#include "drive_model.h"
#include "fixture.h"

#include "frame/ziv_frame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The fixture text is constant, so runs differ only in the fuzzer's bytes. The callback answers
// nullopt to whatever it is asked for.
dravik_emu::Fixture MakeFixture()
{
    dravik_emu::Fixture fixture;
    std::string error;
    dravik_emu::ParseFixture("login KOLBIN\ntable 2 = zeros:32\ntable 230 = ff 03\ntable 230 #2 = 01\n"
                             "record 9 1 = u16:1\npage 1 0x100 = 01 02\n@2 table 2 = 02\n",
                             "fuzz", [](const std::string&) { return std::nullopt; }, fixture, error);
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dravik_emu::AnswerFaults faults;
    // The first byte picks the login rule but is not consumed: scanning starts at 0 and sees it
    // again. Empty input gets kOnce, and the size test keeps data[0] from being read then.
    faults.login = size > 0 && data[0] == 0xA5 ? dravik_emu::LoginRequirement::kNone : dravik_emu::LoginRequirement::kOnce;
    faults.shortTables[2] = std::nullopt;
    dravik_emu::DriveModel model(MakeFixture(), faults);
    std::size_t at = 0;
    ziv_link::Request request;
    while (at < size) {
        const ziv_link::Scan scan = ziv_link::ScanRequest({data + at, size - at}, request);
        // No further bytes will come, so an incomplete request at the end finishes the run.
        if (scan.status == ziv_link::ScanStatus::kNeedMore)
            break;
        // Zero progress would loop for ever, and a count above the rest would move past the input.
        if (scan.consumed == 0 || scan.consumed > size - at)
            std::abort();
        if (scan.status == ziv_link::ScanStatus::kFrame) {
            uint8_t frame[ziv_link::kMaxRequestFrame];
            // The lengths are compared first, so memcmp runs only over bytes that the encoder
            // wrote.
            if (ziv_link::EncodeRequest(request, frame) != scan.consumed ||
                std::memcmp(frame, data + at, scan.consumed) != 0) {
                std::fprintf(stderr, "an accepted request does not encode back\n");
                std::abort();
            }
            // One model handles all requests of an input, so earlier requests can affect later
            // answers. Having no answer is allowed; an answer with a nonzero result must carry no
            // payload.
            const std::optional<ziv_link::Answer> answer = model.Handle(request);
            if (answer && (answer->sequence != request.sequence || answer->service != request.service ||
                           answer->length > ziv_link::kMaxFramedPayload || (answer->result != 0 && answer->length != 0)))
                std::abort();
            model.TakeRestart();
        }
        at += scan.consumed;
    }
    return 0;
}
