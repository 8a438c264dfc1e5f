// The drive-support answer decoder over arbitrary bytes: the scanner walks
// the stream the way the library reads it and never claims more bytes than
// it has; every frame it accepts encodes back to the same bytes, and a
// payload that fits its service reads back into the same payload.

#include "frame/ds_frame.h"
#include "frame/ds_services.h"
#include "frame_walk.h"
#include "fuzz_fail.h"

#include <cstring>

namespace {

void CheckPayload(const ds_link::Answer& answer)
{
    const ds_link::ServiceSpec* spec = ds_link::FindService(answer.service);
    if (spec == nullptr || !ds_link::AnswerFits(*spec, answer.Payload()))
        return;
    ds_link::Answer again = answer;
    switch (spec->answer) {
    case ds_link::AnswerShape::kDriveId: ds_link::PutDriveId(again, ds_link::ReadDriveId(answer)); break;
    case ds_link::AnswerShape::kListPage: {
        const ds_link::ListPage page = ds_link::ReadListPage(answer);
        FuzzCheck(page.total <= ds_link::kMaxListPairs, "a fitting page's total is bounded");
        ds_link::PutListPage(again, page.total, page.pairs);
        break;
    }
    default: return;
    }
    FuzzCheck(again.length == answer.length &&
                  std::memcmp(again.payload.data(), answer.payload.data(), answer.length) == 0,
              "a fitting payload reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ds_link::Answer answer;
    WalkFrames({data, size}, ds_link::kMaxAnswerFrame, answer, ds_link::ScanAnswer, ds_link::EncodeAnswer,
               [] { CheckPayload(answer); });
    return 0;
}
