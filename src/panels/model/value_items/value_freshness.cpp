#include "panels/model/value_items/value_freshness.h"

#include "zk/app/file_time.h"
#include "zk/platform/clock.h"

namespace panels {

ValueFreshness JudgeFreshness(std::optional<uint64_t> timestampMs, uint64_t nowMs)
{
    if (!timestampMs)
        return {};
    const uint64_t stamp = *timestampMs;
    // A stamp from the future (the clock was set back) is fresh until now
    // has passed it by two seconds, as any other.
    if (stamp < nowMs && nowMs - stamp > kFreshForMs)
        return {true, std::nullopt};
    return {false, stamp + kFreshForMs + kFreshnessRecheckMs - nowMs};
}

uint64_t TimestampNowMs(const zk::Clock& clock)
{
    const uint64_t wall = clock.Wall();
    const auto epoch = static_cast<uint64_t>(zk::kFileTimeUnixEpoch);
    return wall > epoch ? (wall - epoch) / zk::kTicksPerMillisecond : 0;
}

} // namespace panels
