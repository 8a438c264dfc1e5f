// The drive-support request decoder over arbitrary bytes, as the emulator
// reads a line: every frame it accepts encodes back to the same bytes, and
// a request whose fields read is the one its service's codec makes of them.

#include "frame/ds_frame.h"
#include "frame/ds_services.h"
#include "frame_walk.h"
#include "fuzz_fail.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ds_link::Request request;
    WalkFrames({data, size}, ds_link::kMaxRequestFrame, request, ds_link::ScanRequest, ds_link::EncodeRequest, [] {
        const auto fields = ds_link::ReadRequestFields(request);
        if (!fields)
            return;
        const ds_link::Request made =
            ds_link::MakeRequest(request.address, static_cast<ds_link::Service>(request.service), *fields);
        FuzzCheck(made.length == request.length &&
                      std::memcmp(made.payload.data(), request.payload.data(), request.length) == 0,
                  "read fields make the same payload");
    });
    return 0;
}
