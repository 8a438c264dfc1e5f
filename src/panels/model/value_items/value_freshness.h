#pragma once

// Whether a drive value shown by an edit item is still fresh: the device
// document stamps every value it stores from the drive, and a value not
// read again for two seconds is shown grey.

#include <cstdint>
#include <optional>

namespace zk {
class Clock;
}

namespace panels {

inline constexpr uint64_t kFreshForMs = 2000;
// The look is checked again this long after the value turned stale.
inline constexpr uint64_t kFreshnessRecheckMs = 50;

struct ValueFreshness {
    bool stale = false;
    // While fresh, when to look again; none when the value has no stamp.
    std::optional<uint64_t> recheckInMs;
};

// timestampMs is the value's "timestamp" (milliseconds since 1970 UTC), none
// when the parameter has none: such a value counts as fresh and needs no
// second look.
ValueFreshness JudgeFreshness(std::optional<uint64_t> timestampMs, uint64_t nowMs);

// The clock's wall time as the stamps count it: milliseconds since 1970 UTC.
uint64_t TimestampNowMs(const zk::Clock& clock);

} // namespace panels
