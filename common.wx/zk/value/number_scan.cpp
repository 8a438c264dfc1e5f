#include "zk/value/number_scan.h"

#include "zk/platform/c_locale.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <cwchar>

namespace zk {
namespace {

// Powers of ten below 10^16, each exact in a long double as in a double.
constexpr long double kLongPowersOf10[] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                           1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L};
// 10^(16 q) for q from -22 to 19, each rounded once by the compiler.
constexpr int kFirstSixteenthPower = -22;
constexpr long double kLongPowersOf10Step16[] = {
    1e-352L, 1e-336L, 1e-320L, 1e-304L, 1e-288L, 1e-272L, 1e-256L, 1e-240L, 1e-224L, 1e-208L, 1e-192L,
    1e-176L, 1e-160L, 1e-144L, 1e-128L, 1e-112L, 1e-96L,  1e-80L,  1e-64L,  1e-48L,  1e-32L,  1e-16L,
    1e0L,    1e16L,   1e32L,   1e48L,   1e64L,   1e80L,   1e96L,   1e112L,  1e128L,  1e144L,  1e160L,
    1e176L,  1e192L,  1e208L,  1e224L,  1e240L,  1e256L,  1e272L,  1e288L,  1e304L};

// mantissa × 10^exponent10 in the 64-bit significand of an x87 long double:
// three roundings put it within 6 of its units in the last place of the
// exact value. Rounding that to a double's 53 bits is then correct unless
// the 11 bits dropped lie near the half-way point between two doubles;
// those, and results outside the normal doubles, give false.
bool ScaleInLongDouble(uint64_t mantissa, int exponent10, double& value)
{
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        return false;
    } else {
        const int quotient = (exponent10 >= 0 ? exponent10 : exponent10 - 15) / 16;
        const int step = quotient - kFirstSixteenthPower;
        if (step < 0 || step >= static_cast<int>(std::size(kLongPowersOf10Step16)))
            return false;
        const long double scaled = static_cast<long double>(mantissa) * kLongPowersOf10[exponent10 - 16 * quotient] *
                                   kLongPowersOf10Step16[step];
        if (!(scaled >= static_cast<long double>(DBL_MIN) && scaled <= static_cast<long double>(DBL_MAX)))
            return false;
        uint64_t significand = 0;
        std::memcpy(&significand, &scaled, sizeof significand);
        constexpr uint64_t kHalfWay = 0x400;
        constexpr uint64_t kMargin = 16;
        if ((significand & 0x7FF) - (kHalfWay - kMargin) <= 2 * kMargin)
            return false;
        value = static_cast<double>(scaled);
        return true;
    }
}

// The largest double as "%.16g" writes it.
constexpr long double kLargestDoubleText = 1.797693134862316e308L;

// The usual decimal form with a sign. Most texts of files have a mantissa
// of at most 2^53 and a small exponent: then one multiplication or division
// of exact doubles gives the correctly rounded value. Up to 19 digits the
// long double's wider significand settles almost every other text; the
// rest go through std::from_chars. Anything else, and every result the C library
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

    // The digits in one pass; the mantissa counts only when there are at
    // most 19 of them, so it may wrap meanwhile.
    uint64_t mantissa = 0;
    const Char* q = p;
    auto readDigits = [&q, &mantissa] {
        for (unsigned digit = 0; (digit = static_cast<unsigned>(Wide(*q) - L'0')) < 10; ++q)
            mantissa = mantissa * 10 + digit;
    };
    readDigits();
    const Char* integerEnd = q;
    const Char* fractionStart = q;
    if (*q == point) {
        fractionStart = ++q;
        readDigits();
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
        exponent10 -= static_cast<int>(fractionEnd - fractionStart);
        double magnitude = static_cast<double>(mantissa);
        bool converted = mantissa == 0;
        if (!converted && mantissa <= (uint64_t{1} << 53) && exponent10 >= -22 && exponent10 <= 22) {
            magnitude = exponent10 < 0 ? magnitude / kExactPowersOf10[-exponent10]
                                       : magnitude * kExactPowersOf10[exponent10];
            converted = true;
        } else if (!converted) {
            converted = ScaleInLongDouble(mantissa, exponent10, magnitude);
        }
        if (converted) {
            value = negative ? -magnitude : magnitude;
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

std::optional<double> ScanPlainDecimal(std::wstring_view text)
{
    size_t at = 0;
    const auto skipDigits = [&text, &at] {
        const size_t first = at;
        while (at < text.size() && IsAsciiDigitChar(text[at]))
            ++at;
        return at - first;
    };
    if (at < text.size() && text[at] == L'-')
        ++at;
    size_t mantissaDigits = skipDigits();
    if (at < text.size() && text[at] == L'.') {
        ++at;
        mantissaDigits += skipDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (at < text.size() && (text[at] == L'e' || text[at] == L'E')) {
        ++at;
        if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
            ++at;
        if (skipDigits() == 0)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    // Every character is ASCII now. The library's conversion is exact and
    // reports both ends of the range, which the plain form asks for.
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(text[i]);
    double value = 0.0;
    const auto [last, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (ec != std::errc() || last != narrow.data() + narrow.size())
        return std::nullopt;
    return value;
}

} // namespace zk
