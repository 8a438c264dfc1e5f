#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace zk {

// 100-nanosecond units from 1601-01-01 to 1970-01-01, both UTC.
constexpr std::int64_t kFileTimeUnixEpoch = 116444736000000000;

struct LocalFileTime {
    std::int64_t secondsSince1970 = 0;
    int milliseconds = 0;   // 0 to 999, also before 1970
    std::tm local{};        // the seconds broken down in the current time zone
};

// A file time (100-nanosecond units since 1601-01-01 UTC) in local time:
// (t − kFileTimeUnixEpoch) / 10^7 seconds since 1970 plus the milliseconds.
// None for a file time with its top bit set (negative as the signed value
// file times are), outside time_t, or when the local time cannot be built.
std::optional<LocalFileTime> FileTimeToLocalTime(std::uint64_t fileTime);

} // namespace zk
