/*
 * Turns doubles, floats and 64-bit integers into wide text by formatting into a stack buffer with
 * std::to_chars and widening the result. Floating-point text takes the thread's decimal point
 * while it is widened; integer text does not depend on the locale.
 */
#include "zk/value/number_print.h"

#include "zk/platform/c_locale.h"

#include <charconv>
#include <cwchar>

namespace zk {
namespace {

std::wstring Widen(const char* begin, const char* end, char decimalPoint)
{
    std::wstring text(static_cast<size_t>(end - begin), L'\0');
    for (size_t i = 0; begin != end; ++begin, ++i)
        text[i] = *begin == '.' ? static_cast<wchar_t>(decimalPoint) : static_cast<wchar_t>(*begin);
    return text;
}

// std::to_chars with a precision prints exactly what printf's "%.*g" prints
// in the "C" locale; only the decimal point is the locale's.
std::wstring PrintGeneral(double value, int precision)
{
    const char decimalPoint = CurrentDecimalPoint();
    // Without a decimal point character to put in, swprintf formats the value and applies the
    // locale itself. Its failure, a negative length, gives an empty text.
    if (decimalPoint == 0) {
        wchar_t buffer[256];
        const int length = std::swprintf(buffer, 256, L"%.*g", precision, value);
        return length < 0 ? std::wstring() : std::wstring(buffer, static_cast<size_t>(length));
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return Widen(buffer, result.ptr, decimalPoint);
}

template <typename Integer>
std::wstring PrintInteger(Integer value)
{
    // The smallest int64_t with its sign and the largest uint64_t both take 20 characters, so
    // to_chars has room for either type.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Widen(buffer, result.ptr, '.');
}

} // namespace

std::wstring DoubleToText(double value)
{
    return PrintGeneral(value, 16);
}

std::wstring FloatToText(float value)
{
    return PrintGeneral(static_cast<double>(value), 7);
}

std::wstring Int64ToText(int64_t value)
{
    return PrintInteger(value);
}

std::wstring UInt64ToText(uint64_t value)
{
    return PrintInteger(value);
}

} // namespace zk
