#pragma once

// What the fuzzers of the Dravik connection share: the input read from the
// front, a scripted driver that answers from it, and the check on results.

#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/scripted_ziv_driver.h"
#include "fuzz_input_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace zkfuzz {

// Half of all answers succeed; the others spread over every result byte.
inline uint8_t ResultOf(uint8_t byte)
{
    return byte < 128 ? 0 : static_cast<uint8_t>(byte == 255 ? ZIV::kZivEntryMissing : byte - 128);
}

inline void Check(int result)
{
    const bool known = (result >= 0 && result <= 255) ||
                       (result >= ZIV::kZivLengthMismatch && result <= ZIV::kZivWrongByteCount);
    if (!known) {
        std::fprintf(stderr, "unexpected result %d\n", result);
        std::abort();
    }
}

// A connection whose driver answers every call from the input: a result,
// a length up to 255 and that many bytes. The input must outlive it.
inline ZIV::Connection::Services InputDrivenServices(InputBytes& input)
{
    ZIV::Connection::Services services;
    services.makeDriver = [&input](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
        auto driver = std::make_unique<zktest::ScriptedZivDriver>();
        driver->SetAnswerSource([&input](const zktest::ZivCall&) {
            zktest::ZivAnswer answer;
            answer.result = ResultOf(input.Next());
            const uint8_t length = input.Next();
            answer.length = length;
            answer.bytes = input.Take(length);
            return answer;
        });
        return driver;
    };
    // A rare stop; the waits themselves take no time.
    services.wait = [&input](uint32_t) { return input.Next() != 0xFF; };
    services.readSettings = [] {
        ZIV::ZivLinkSettings settings;
        settings.deviceFolder = L"/nonexistent-device-folder";
        return settings;
    };
    return services;
}

} // namespace zkfuzz
