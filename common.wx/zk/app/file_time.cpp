/*
 * Splits a count of 100-nanosecond units into whole seconds and a remainder, then has the C
 * library break the seconds down in the current time zone.
 */
#include "zk/app/file_time.h"

#include <limits>

namespace zk {

std::optional<LocalFileTime> FileTimeToLocalTime(std::uint64_t fileTime)
{
    // Larger values would turn negative in the cast below.
    if (fileTime > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    const std::int64_t sinceEpoch = static_cast<std::int64_t>(fileTime) - kFileTimeUnixEpoch;
    constexpr std::int64_t kUnitsPerSecond = 10'000'000;
    // Floor division: a time before 1970 still has milliseconds from 0 to 999.
    std::int64_t seconds = sinceEpoch / kUnitsPerSecond;
    std::int64_t rest = sinceEpoch % kUnitsPerSecond;
    // Division truncates towards zero, so -1 unit gives 0 seconds and rest -1; this makes it
    // second -1 with rest 9,999,999, which is 999 milliseconds.
    if (rest < 0) {
        --seconds;
        rest += kUnitsPerSecond;
    }
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
            return std::nullopt;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    LocalFileTime result;
    result.secondsSince1970 = seconds;
    if (localtime_r(&time, &result.local) == nullptr)
        return std::nullopt;
    result.milliseconds = static_cast<int>(rest / 10'000);
    return result;
}

} // namespace zk
