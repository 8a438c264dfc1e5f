#pragma once

#include <wx/datetime.h>

#include <cstdint>

namespace zkx {

// A file time (100-nanosecond units since 1601-01-01 UTC) as a local date
// and time to the millisecond; wxInvalidDateTime when it is no time.
wxDateTime FileTimeToLocalDateTime(std::uint64_t fileTime);

} // namespace zkx
