/*
 * Formats into a stack buffer and widens the characters one by one.
 */
#include "charts/core/charts_number.h"

#include <charconv>

namespace charts {

std::wstring FormatChartNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    // to_chars writes no terminating zero, so result.ptr marks the end.
    return std::wstring(buffer, result.ptr);
}

} // namespace charts
