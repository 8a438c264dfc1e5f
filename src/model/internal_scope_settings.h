#pragma once

#include <cstdint>

namespace zkx {

// What a start, a configuration or a state read of a drive's internal
// recorder carries: the command word, the first configuration word, the
// trigger, its threshold and the prescaler.
struct InternalScopeSettings {
    uint32_t command = 0;
    uint32_t word1 = 0;
    uint32_t trigger = 0;
    double threshold = 0.0;
    uint32_t prescaler = 0;
};

} // namespace zkx
