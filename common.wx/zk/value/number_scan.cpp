#include "zk/value/number_scan.h"

#include "zk/platform/c_locale.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace zk {
namespace {

constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The largest double as "%.16g" writes it.
constexpr long double kLargestDoubleText = 1.797693134862316e308L;

// The usual decimal form with a sign. Most texts of files have a mantissa
// of at most 2^53 and a small exponent: then one multiplication or division
// of exact doubles gives the correctly rounded value. Other texts go
// through std::from_chars. Anything else, and every result the C library
// might treat differently (range errors, subnormals, very long texts),
// gives false so the caller asks the C library itself.
template <typename Char>
bool ConvertPlainDecimal(const Char* start, Char point, double& value, const Char*& end)
{
    NumberCursor<Char> cursor{start};
    SkipNumberSpace(cursor);
    const bool negative = ReadSign(cursor);
    const Char* p = cursor.at;
    if (!IsAsciiDigitChar(Wide(*p)) && !(*p == point && IsAsciiDigitChar(Wide(p[1]))))
        return false;
    if (AtHexMarker(cursor))
        return false;

    const Char* q = p;
    while (IsAsciiDigitChar(Wide(*q)))
        ++q;
    const Char* integerEnd = q;
    const Char* fractionStart = q;
    if (*q == point) {
        fractionStart = ++q;
        while (IsAsciiDigitChar(Wide(*q)))
            ++q;
    }
    const Char* fractionEnd = q;
    int exponent10 = 0;
    if (*q == Char('e') || *q == Char('E')) {
        const Char* e = q + 1;
        const bool negativeExponent = *e == Char('-');
        if (*e == Char('+') || *e == Char('-'))
            ++e;
        if (IsAsciiDigitChar(Wide(*e))) {
            for (; IsAsciiDigitChar(Wide(*e)); ++e)
                exponent10 = exponent10 < 100000 ? exponent10 * 10 + static_cast<int>(*e - Char('0')) : exponent10;
            if (negativeExponent)
                exponent10 = -exponent10;
            q = e;
        }
    }

    const long digitCount = (integerEnd - p) + (fractionEnd - fractionStart);
    if (digitCount <= 19) {
        uint64_t mantissa = 0;
        for (const Char* d = p; d != integerEnd; ++d)
            mantissa = mantissa * 10 + static_cast<unsigned>(*d - Char('0'));
        for (const Char* d = fractionStart; d != fractionEnd; ++d)
            mantissa = mantissa * 10 + static_cast<unsigned>(*d - Char('0'));
        exponent10 -= static_cast<int>(fractionEnd - fractionStart);
        if (mantissa == 0 || (mantissa <= (uint64_t{1} << 53) && exponent10 >= -22 && exponent10 <= 22)) {
            double exact = static_cast<double>(mantissa);
            if (mantissa != 0)
                exact = exponent10 < 0 ? exact / kExactPowersOf10[-exponent10] : exact * kExactPowersOf10[exponent10];
            value = negative ? -exact : exact;
            end = q;
            return true;
        }
    }

    char buffer[128];
    const size_t length = static_cast<size_t>(q - p);
    if (length > sizeof buffer)
        return false;
    for (size_t i = 0; i < length; ++i)
        buffer[i] = p[i] == point ? '.' : static_cast<char>(p[i]);
    double parsed = 0.0;
    const auto [last, ec] = std::from_chars(buffer, buffer + length, parsed, std::chars_format::general);
    if (ec != std::errc() || last != buffer + length || !std::isnormal(parsed))
        return false;
    value = negative ? -parsed : parsed;
    end = q;
    return true;
}

double CLibraryToDouble(const wchar_t* text, const wchar_t** end, bool inCLocale)
{
    wchar_t* cEnd = nullptr;
    const double value = inCLocale ? WideToDoubleInCLocale(text, &cEnd) : std::wcstod(text, &cEnd);
    *end = cEnd;
    return value;
}

double CLibraryToDouble(const char* text, const char** end, bool inCLocale)
{
    char* cEnd = nullptr;
    const double value = inCLocale ? NarrowToDoubleInCLocale(text, &cEnd) : std::strtod(text, &cEnd);
    *end = cEnd;
    return value;
}

// Whether the decimal text of an overflowing number stays within the
// largest double's 16-digit text.
template <typename Char>
bool WithinLargestDoubleText(const Char* text, const Char* end, Char point)
{
    NumberCursor<Char> cursor{text, end};
    SkipNumberSpace(cursor);
    ReadSign(cursor);
    char buffer[128];
    const size_t length = static_cast<size_t>(end - cursor.at);
    if (length > sizeof buffer)
        return false;
    for (size_t i = 0; i < length; ++i)
        buffer[i] = cursor.at[i] == point ? '.' : static_cast<char>(cursor.at[i]);
    long double magnitude = 0.0L;
    const auto [last, ec] = std::from_chars(buffer, buffer + length, magnitude, std::chars_format::general);
    return ec == std::errc() && last == buffer + length && magnitude <= kLargestDoubleText;
}

template <typename Char>
DoubleScan<Char> ScanDoubleText(const Char* text, unsigned options)
{
    DoubleScan<Char> scan;
    scan.end = text;
    const bool inCLocale = (options & kScanInCLocale) != 0;
    const char decimalPoint = inCLocale ? '.' : CurrentDecimalPoint();
    const Char point = static_cast<Char>(decimalPoint);
    const Char* end = nullptr;
    double value = 0.0;
    if (decimalPoint != 0 && ConvertPlainDecimal(text, point, value, end)) {
        scan.end = end;
        scan.value = value;
        scan.status = DoubleScanStatus::Ok;
        return scan;
    }
    const int savedErrno = errno;
    errno = 0;
    value = CLibraryToDouble(text, &end, inCLocale);
    const bool rangeError = errno != 0;
    errno = savedErrno;
    if (end == nullptr || end == text)
        return scan;
    scan.end = end;
    scan.value = value;
    // Only overflow fails: a number below the normal range reads as its
    // subnormal or zero, so tiny values the program wrote read back.
    scan.status = DoubleScanStatus::Ok;
    if (rangeError && std::isinf(value)) {
        if (decimalPoint != 0 && WithinLargestDoubleText(text, end, point))
            scan.value = std::copysign(DBL_MAX, value);
        else
            scan.status = DoubleScanStatus::Overflow;
    }
    return scan;
}

} // namespace

DoubleScan<wchar_t> ScanDouble(const wchar_t* text, unsigned options)
{
    return ScanDoubleText(text, options);
}

DoubleScan<char> ScanDouble(const char* text, unsigned options)
{
    return ScanDoubleText(text, options);
}

} // namespace zk
