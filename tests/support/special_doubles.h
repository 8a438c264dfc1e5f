#pragma once

#include <limits>

namespace zktest {

// The two doubles that number tests feed to everything.
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace zktest
