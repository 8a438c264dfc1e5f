#pragma once

#include "fuzz_fail.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Walks arbitrary bytes with a frame scanner the way a reader of a line
// does: a scan never claims bytes it has not got, asking for more ends the
// walk, and every frame it accepts encodes back to the same bytes before it
// goes to onFrame.
template <class Frame, class Scanner, class Encoder, class OnFrame>
void WalkFrames(std::span<const uint8_t> data, std::size_t maxFrame, Frame& frame, Scanner scan, Encoder encode,
                OnFrame onFrame)
{
    std::vector<uint8_t> encoded(maxFrame);
    std::size_t at = 0;
    while (at < data.size()) {
        const auto result = scan(data.subspan(at), frame);
        if (result.status == decltype(result.status)::kNeedMore) {
            FuzzCheck(result.needed > 0 && result.consumed == 0, "need more asks for bytes and takes none");
            return;
        }
        FuzzCheck(result.consumed > 0 && result.consumed <= data.size() - at, "a scan takes bytes it has");
        if (result.status == decltype(result.status)::kFrame) {
            const std::size_t size = encode(frame, encoded.data());
            FuzzCheck(size == result.consumed && std::memcmp(encoded.data(), data.data() + at, size) == 0,
                      "an accepted frame encodes back");
            onFrame();
        }
        at += result.consumed;
    }
}
