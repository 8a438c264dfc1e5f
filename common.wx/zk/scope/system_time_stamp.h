#pragma once

#include <cstdint>

namespace zk {

// The current UTC time as 100-ns intervals since 1601-01-01 00:00 UTC, the
// scale of the time stamps in oscilloscope records and files.
std::uint64_t GetSystemTimeStamp();

} // namespace zk
