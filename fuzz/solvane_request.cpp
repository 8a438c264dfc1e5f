// The Solvane emulator's request decoder and drive model over arbitrary
// bytes: every accepted request encodes back to its bytes, and the drive
// answers it with the request's header, no payload on a failing code and a
// payload of its service's shape on success.

#include "drive_model.h"
#include "fixture.h"
#include "frame_walk.h"
#include "fuzz_fail.h"

#include "frame/ds_services.h"

namespace {

solvane_emu::Fixture MakeFixture()
{
    solvane_emu::Fixture fixture;
    std::string error;
    solvane_emu::ParseFixture("drive-id 2\nserial \"SV2-1\"\nparam 30 0 0 = 5 10 -10 2\nparam 31 0 0 = 1 1 1 ro\n"
                              "param 40 0 0 = 0 100 0\nwave 40 0 0 = sine 100 50\naccess = 0 1 0 1\n"
                              "@2 drive-id 0x1002\n@2 status = 2 7\n",
                              "fuzz", nullptr, fixture, error);
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const solvane_emu::Fixture fixture = MakeFixture();
    solvane_emu::AnswerFaults faults;
    faults.refused.insert({30, 1});
    faults.newSerialAfterReopen = true;
    solvane_emu::DriveModel model(fixture, faults);
    std::uint64_t nowMs = 0;
    static ds_link::Request request;
    WalkFrames({data, size}, ds_link::kMaxRequestFrame, request, ds_link::ScanRequest, ds_link::EncodeRequest, [&] {
        nowMs += 37;
        const std::optional<ds_link::Answer> answer = model.Handle(request, nowMs);
        FuzzCheck(answer.has_value() == model.HasDrive(request.address), "the drives of the fixture answer");
        if (!answer)
            return;
        FuzzCheck(answer->address == request.address && answer->service == request.service &&
                      answer->sequence == request.sequence,
                  "an answer echoes its request");
        if (answer->code != 0) {
            FuzzCheck(answer->length == 0, "a failing answer carries nothing");
            return;
        }
        const ds_link::ServiceSpec* spec = ds_link::FindService(answer->service);
        FuzzCheck(spec != nullptr && ds_link::AnswerFits(*spec, answer->Payload()), "a good answer fits its service");
    });
    return 0;
}
