#pragma once

#include <string>

namespace charts {

// A number as the charts show it: six significant digits, trailing zeros
// dropped, exponent form for large and small magnitudes (1234567 gives
// 1.23457e+06), always with a decimal point, whatever the locale.
std::wstring FormatChartNumber(double value);

} // namespace charts
