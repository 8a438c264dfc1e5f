// The library's answer scanner over arbitrary bytes: it walks the stream the
// way the library reads it, never claims more bytes than it has, and every
// frame it accepts encodes back to the same bytes.

#include "frame/ziv_frame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::size_t at = 0;
    ziv_link::Answer answer;
    while (at < size) {
        const ziv_link::Scan scan = ziv_link::ScanAnswer({data + at, size - at}, answer);
        if (scan.status == ziv_link::ScanStatus::kNeedMore) {
            if (scan.needed == 0 || scan.consumed != 0)
                std::abort();
            break;
        }
        if (scan.consumed == 0 || scan.consumed > size - at)
            std::abort();
        if (scan.status == ziv_link::ScanStatus::kFrame) {
            uint8_t frame[ziv_link::kMaxAnswerFrame];
            const std::size_t encoded = ziv_link::EncodeAnswer(answer, frame);
            if (encoded != scan.consumed || std::memcmp(frame, data + at, encoded) != 0) {
                std::fprintf(stderr, "an accepted answer does not encode back\n");
                std::abort();
            }
        }
        at += scan.consumed;
    }
    return 0;
}
