#include "zk/value/number_parse.h"

#include "zk/platform/c_locale.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace zk {
namespace {

constexpr const wchar_t* kInfinityWords[] = {L"infinity", L"inf"};
constexpr const wchar_t* kNaNWords[] = {L"snan", L"qnan", L"nan%", L"nanq", L"nans", L"nan", L"ind"};

// The C library's wide white-space test; ASCII answered here because it is
// the same in every locale and far cheaper.
bool IsSpace(wchar_t c)
{
    if (c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

int32_t Distance(const wchar_t* from, const wchar_t* to)
{
    return static_cast<int32_t>(to - from);
}

// Decimal digits as the C library's 64-bit conversions read them. The
// magnitude saturates; "overflow" says it went beyond the limit.
struct DecimalRun {
    const wchar_t* end;
    uint64_t magnitude;
    bool overflow;
};

DecimalRun ReadDecimalDigits(const wchar_t* p, uint64_t limit)
{
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; IsDigit(*p); ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - L'0');
        if (overflow || magnitude > (limit - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    return {p, magnitude, overflow};
}

// wcstoll in radix 10, without its locale and errno overhead.
struct SignedConversion {
    const wchar_t* end;
    int64_t value;
    bool rangeError;
};

SignedConversion ConvertDecimalInt64(const wchar_t* start)
{
    const wchar_t* p = start;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    if (!IsDigit(*p))
        return {start, 0, false};
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    const DecimalRun run = ReadDecimalDigits(p, limit);
    if (run.overflow)
        return {run.end, 0, true};
    const uint64_t bits = negative ? ~run.magnitude + 1 : run.magnitude;
    return {run.end, static_cast<int64_t>(bits), false};
}

struct UnsignedConversion {
    const wchar_t* end;
    uint64_t value;
    bool rangeError;
};

// wcstoull in radix 10: a "-" negates modulo 2^64.
UnsignedConversion ConvertDecimalUInt64(const wchar_t* start)
{
    const wchar_t* p = start;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    if (!IsDigit(*p))
        return {start, 0, false};
    const DecimalRun run = ReadDecimalDigits(p, std::numeric_limits<uint64_t>::max());
    if (run.overflow)
        return {run.end, 0, true};
    return {run.end, negative ? ~run.magnitude + 1 : run.magnitude, false};
}

constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The usual decimal form (digits, separator, digits, exponent). Most texts
// of files have a mantissa of at most 2^53 and a small exponent: then one
// multiplication or division of exact doubles gives the correctly rounded
// value. Other texts go through std::from_chars. Anything else, and every
// result the C library might treat differently (range errors, subnormals,
// very long texts), gives false so the caller asks the C library itself.
bool ConvertPlainDecimal(const wchar_t* start, char decimalPoint, double& value, const wchar_t*& end)
{
    const wchar_t point = static_cast<wchar_t>(decimalPoint);
    const wchar_t* p = start;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    if (!IsDigit(*p) && !(*p == point && IsDigit(p[1])))
        return false;
    if (*p == L'0' && (p[1] == L'x' || p[1] == L'X'))
        return false;

    const wchar_t* q = p;
    while (IsDigit(*q))
        ++q;
    const wchar_t* integerEnd = q;
    const wchar_t* fractionStart = q;
    if (*q == point) {
        fractionStart = ++q;
        while (IsDigit(*q))
            ++q;
    }
    const wchar_t* fractionEnd = q;
    int exponent10 = 0;
    if (*q == L'e' || *q == L'E') {
        const wchar_t* e = q + 1;
        const bool negativeExponent = *e == L'-';
        if (*e == L'+' || *e == L'-')
            ++e;
        if (IsDigit(*e)) {
            for (; IsDigit(*e); ++e)
                exponent10 = exponent10 < 100000 ? exponent10 * 10 + (*e - L'0') : exponent10;
            if (negativeExponent)
                exponent10 = -exponent10;
            q = e;
        }
    }

    const long digitCount = (integerEnd - p) + (fractionEnd - fractionStart);
    if (digitCount <= 19) {
        uint64_t mantissa = 0;
        for (const wchar_t* d = p; d != integerEnd; ++d)
            mantissa = mantissa * 10 + static_cast<unsigned>(*d - L'0');
        for (const wchar_t* d = fractionStart; d != fractionEnd; ++d)
            mantissa = mantissa * 10 + static_cast<unsigned>(*d - L'0');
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

// The common end of the integer parsers: how much was read from `from`, and
// the value or, on a range error, the caller's default.
template <typename Result, typename Value>
Result Finish(Result result, const wchar_t* from, const wchar_t* end, Value value, bool rangeError,
              Value defaultValue)
{
    if (end != nullptr) {
        result.used = Distance(from, end);
        result.complete = *end == L'\0';
    }
    result.value = rangeError ? defaultValue : value;
    result.error = rangeError;
    return result;
}

} // namespace

const WordList InfinityWords{kInfinityWords, 2};
const WordList NaNWords{kNaNWords, 7};

int SwapErrno(int value)
{
    const int before = errno;
    errno = value;
    return before;
}

Int64ParseResult ParseInt64Text(const wchar_t* text, int radix, int64_t defaultValue)
{
    Int64ParseResult result;
    result.radix = radix;
    if (text == nullptr)
        return result;

    const wchar_t* p = text;
    while (IsSpace(*p))
        ++p;

    const wchar_t* end = nullptr;
    int64_t value = 0;
    bool rangeError = false;
    if (radix == 10) {
        const SignedConversion conversion = ConvertDecimalInt64(p);
        end = conversion.end;
        value = conversion.value;
        rangeError = conversion.rangeError;
    } else {
        const int savedErrno = SwapErrno(0);
        wchar_t* cEnd = nullptr;
        if (radix == 16 && *p != L'-')
            value = static_cast<int64_t>(std::wcstoull(p, &cEnd, 16));
        else
            value = std::wcstoll(p, &cEnd, radix);
        end = cEnd;
        rangeError = SwapErrno(savedErrno) != 0;
    }

    return Finish(result, text, end, value, rangeError, defaultValue);
}

Int64ParseResult ParseInt64Text(const std::wstring& text, int radix, int64_t defaultValue)
{
    Int64ParseResult result = ParseInt64Text(text.c_str(), radix, defaultValue);
    result.complete = static_cast<size_t>(result.used) == text.size();
    return result;
}

UInt64ParseResult ParseUInt64Text(const wchar_t* text, int radix, uint64_t defaultValue)
{
    UInt64ParseResult result;
    result.radix = radix;
    if (text == nullptr)
        return result;

    const wchar_t* p = text;
    if (*p == L'#') {
        ++p;
        radix = 16;
    }
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        p += 2;
        radix = 16;
    }

    const wchar_t* end = nullptr;
    uint64_t value = 0;
    bool rangeError = false;
    if (radix == 10) {
        const UnsignedConversion conversion = ConvertDecimalUInt64(p);
        end = conversion.end;
        value = conversion.value;
        rangeError = conversion.rangeError;
    } else {
        const int savedErrno = SwapErrno(0);
        wchar_t* cEnd = nullptr;
        value = std::wcstoull(p, &cEnd, radix);
        end = cEnd;
        rangeError = SwapErrno(savedErrno) != 0;
    }

    return Finish(result, p, end, value, rangeError, defaultValue);
}

UInt64ParseResult ParseUInt64Text(const std::wstring& text, int radix, uint64_t defaultValue)
{
    UInt64ParseResult result = ParseUInt64Text(text.c_str(), radix, defaultValue);
    const wchar_t* afterPrefix = text.c_str();
    if (*afterPrefix == L'#')
        ++afterPrefix;
    if (afterPrefix[0] == L'0' && (afterPrefix[1] == L'x' || afterPrefix[1] == L'X'))
        afterPrefix += 2;
    const size_t consumed = static_cast<size_t>(afterPrefix - text.c_str()) + static_cast<size_t>(result.used);
    result.complete = consumed == text.size();
    return result;
}

DoubleParseResult ParseDoubleText(const wchar_t* text, double defaultValue, unsigned options)
{
    DoubleParseResult result;
    result.value = defaultValue;
    if (text == nullptr)
        return result;

    const wchar_t* afterSign = text + (*text == L'-' || *text == L'+' ? 1 : 0);
    // Every word starts with a letter: numbers skip the word lists.
    if ((options & kParseSpecialWords) && !IsDigit(*afterSign) && *afterSign != L'.') {
        const wchar_t* p = afterSign;
        const bool negative = *text == L'-';
        if (const int length = MatchWordList(p, InfinityWords)) {
            p += length;
            result.value = negative ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
            result.used = Distance(text, p);
            result.complete = *p == L'\0';
            result.error = false;
            return result;
        }
        if (const int length = MatchWordList(p, NaNWords)) {
            p += length;
            if (*p == L'(') {
                while (*p != L'\0' && *p != L')')
                    ++p;
                if (*p == L')')
                    ++p;
            } else {
                while (IsDigit(*p))
                    ++p;
            }
            result.value = std::numeric_limits<double>::quiet_NaN();
            result.used = Distance(text, p);
            result.complete = *p == L'\0';
            result.error = false;
            return result;
        }
    }

    const int savedErrno = SwapErrno(0);
    const char decimalPoint = (options & kParseInCLocale) ? '.' : CurrentDecimalPoint();
    double value = 0.0;
    const wchar_t* end = nullptr;
    if (decimalPoint == 0 || !ConvertPlainDecimal(text, decimalPoint, value, end)) {
        wchar_t* cEnd = nullptr;
        value = (options & kParseInCLocale) ? WideToDoubleInCLocale(text, &cEnd) : std::wcstod(text, &cEnd);
        end = cEnd;
    }
    if (end == nullptr) {
        SwapErrno(savedErrno);
        return result;
    }
    // Only overflow fails: a number below the normal range reads as its
    // subnormal or zero, so tiny values the program wrote read back.
    const bool rangeError = SwapErrno(savedErrno) != 0 && std::isinf(value);

    if ((options & kParseHashSuffix) && *end == L'#') {
        if (const int length = MatchWordList(end + 1, InfinityWords)) {
            value = std::signbit(value) ? -std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::infinity();
            end += 1 + length;
        } else if (const int nanLength = MatchWordList(end + 1, NaNWords)) {
            value = std::numeric_limits<double>::quiet_NaN();
            end += 1 + nanLength;
        }
    }
    if (options & kParseUnitPrefix) {
        const UnitPrefix prefix = UnitPrefixFactor(end);
        if (prefix.used > 0) {
            end += prefix.used;
            value *= prefix.factor;
        }
    }

    result.used = Distance(text, end);
    result.complete = *end == L'\0';
    if (!rangeError) {
        result.value = value;
        result.error = false;
    }
    return result;
}

DoubleParseResult ParseDoubleText(const std::wstring& text, double defaultValue, unsigned options)
{
    DoubleParseResult result = ParseDoubleText(text.c_str(), defaultValue, options);
    result.complete = static_cast<size_t>(result.used) == text.size();
    return result;
}

int MatchWordList(const wchar_t* position, const wchar_t* const* words, int count)
{
    if (position == nullptr || words == nullptr)
        return 0;
    for (int i = 0; i < count; ++i) {
        const wchar_t* word = words[i];
        if (word == nullptr)
            continue;
        int length = 0;
        while (word[length] != L'\0' && AsciiLower(position[length]) == word[length])
            ++length;
        if (word[length] == L'\0')
            return length;
    }
    return 0;
}

int MatchWordList(const wchar_t* position, const WordList& list)
{
    return MatchWordList(position, list.words, list.count);
}

UnitPrefix UnitPrefixFactor(const wchar_t* position)
{
    if (position == nullptr)
        return {};
    if (position[0] == L'd' && position[1] == L'a')
        return {10.0, 2};
    switch (position[0]) {
    case L'Y': return {1e24, 1};
    case L'Z': return {1e21, 1};
    case L'E': return {1e18, 1};
    case L'P': return {1e15, 1};
    case L'T': return {1e12, 1};
    case L'G': return {1e9, 1};
    case L'M': return {1e6, 1};
    case L'k': return {1e3, 1};
    case L'h': return {1e2, 1};
    case L'd': return {1e-1, 1};
    case L'c': return {1e-2, 1};
    case L'm': return {1e-3, 1};
    case L'u':
    case L'\u00B5': return {1e-6, 1};
    case L'n': return {1e-9, 1};
    case L'p': return {1e-12, 1};
    case L'f': return {1e-15, 1};
    case L'a': return {1e-18, 1};
    case L'z': return {1e-21, 1};
    case L'y': return {1e-24, 1};
    default: return {};
    }
}

bool IsDecimalDigit(const wchar_t* position)
{
    return position != nullptr && IsDigit(*position);
}

} // namespace zk
