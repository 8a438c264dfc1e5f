#pragma once

#include <cstdint>

namespace zkx {

// 0 success, else the number of a parameter error text.
using ParameterError = int32_t;

} // namespace zkx
