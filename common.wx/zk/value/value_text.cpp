/*
 * Turns number texts into integers and doubles and reports the outcome as a status. The overloads
 * for terminated and sized texts share one template per result type, which settles absent or empty
 * text, runs the general parser and lets FinishParse turn the parser's flags into a status. The
 * sized double overload first tries a one-pass reader and falls back to that path when it
 * declines. The result is written only on success, and not even then for a lenient empty text, so
 * callers preset it.
 */
#include "zk/value/value_text.h"

#include "zk/platform/c_locale.h"
#include "zk/value/number_parse.h"
#include "zk/value/number_scan.h"

#include <cstddef>
#include <optional>

namespace zk {
namespace {

bool IsAbsentOrEmpty(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

bool IsAbsentOrEmpty(SizedText text)
{
    return text.size == 0;
}

// Digits that always fit below 2^53.
constexpr size_t kPlainMantissaDigits = 15;

// The digits from at on, added to number; their count.
size_t ReadPlainDigits(SizedText text, size_t& at, uint64_t& number)
{
    const size_t first = at;
    for (; at < text.size && IsAsciiDigitChar(text.chars[at]); ++at)
        number = number * 10 + static_cast<uint64_t>(text.chars[at] - L'0');
    return at - first;
}

// The plain decimal forms of most file values ("-12", "12.5") read in one pass;
// anything else, a point other than the thread's included, is left to the
// general parse, which reads these forms to the same values.
std::optional<double> ReadPlainFraction(SizedText text)
{
    size_t at = text.size > 0 && text.chars[0] == L'-' ? 1 : 0;
    const bool negative = at == 1;
    uint64_t mantissa = 0;
    const size_t integerDigits = ReadPlainDigits(text, at, mantissa);
    size_t fractionDigits = 0;
    if (integerDigits == 0)
        return std::nullopt;
    if (at < text.size && text.chars[at] == L'.') {
        ++at;
        // The fraction digits run on into the same mantissa: "12.5" gives 125 with one fraction
        // digit, and the division by 10 below restores 12.5.
        fractionDigits = ReadPlainDigits(text, at, mantissa);
        if (fractionDigits == 0 || CurrentDecimalPoint() != '.')
            return std::nullopt;
    }
    // The count is checked only after reading. A long text may have wrapped the mantissa by then,
    // which is defined for unsigned numbers, and the result is dropped here.
    if (at != text.size || integerDigits + fractionDigits > kPlainMantissaDigits)
        return std::nullopt;
    // Numerator and divisor are both exact doubles, so the single division rounds once and gives
    // the double nearest to the text.
    const double magnitude =
        mantissa == 0 ? 0.0 : static_cast<double>(mantissa) / kExactPowersOf10[fractionDigits];
    // Negating the double, not the integer, keeps the sign of "-0".
    return negative ? -magnitude : magnitude;
}

template <typename Result>
bool HasDigits(const Result& result)
{
    if constexpr (requires { result.digits; })
        return result.digits;
    else
        return true;
}

template <typename Result, typename Value>
VariantError FinishParse(const Result& result, Value& out, bool strict)
{
    // An error such as an overflow fails a lenient parse too; only the two checks after it depend
    // on strict.
    if (result.error)
        return VariantError::NotConvertible;
    if (strict && !result.complete)
        return VariantError::TrailingCharacters;
    // "0x", "#" or blanks alone: no number, never a 0 that succeeded.
    if (strict && !HasDigits(result))
        return VariantError::TrailingCharacters;
    out = result.value;
    return VariantError::Ok;
}

template <typename Text>
VariantError ParseInt64StatusOf(const Text& text, int64_t& out, bool strict)
{
    if (IsAbsentOrEmpty(text))
        return strict ? VariantError::EmptyText : VariantError::Ok;
    return FinishParse(ParseInt64Text(text, 10, 0), out, strict);
}

template <typename Text>
VariantError ParseUInt64StatusOf(const Text& text, uint64_t& out, bool strict)
{
    if (IsAbsentOrEmpty(text))
        return strict ? VariantError::EmptyText : VariantError::Ok;
    return FinishParse(ParseUInt64Text(text, 10, 0), out, strict);
}

template <typename Text>
VariantError ParseDoubleStatusOf(const Text& text, double& out, bool strict)
{
    if (IsAbsentOrEmpty(text))
        return strict ? VariantError::EmptyText : VariantError::Ok;
    return FinishParse(ParseDoubleText(text, 0.0, kValueParseOptions), out, strict);
}

} // namespace

VariantError ParseInt64Status(const wchar_t* text, int64_t& out, bool strict)
{
    return ParseInt64StatusOf(text, out, strict);
}

VariantError ParseInt64Status(SizedText text, int64_t& out, bool strict)
{
    return ParseInt64StatusOf(text, out, strict);
}

VariantError ParseUInt64Status(const wchar_t* text, uint64_t& out, bool strict)
{
    return ParseUInt64StatusOf(text, out, strict);
}

VariantError ParseUInt64Status(SizedText text, uint64_t& out, bool strict)
{
    return ParseUInt64StatusOf(text, out, strict);
}

VariantError ParseDoubleStatus(const wchar_t* text, double& out, bool strict)
{
    return ParseDoubleStatusOf(text, out, strict);
}

VariantError ParseDoubleStatus(SizedText text, double& out, bool strict)
{
    // Strictness does not matter on this path, because the plain reader accepts a text only when
    // it has used all of it.
    if (const std::optional<double> plain = ReadPlainFraction(text)) {
        out = *plain;
        return VariantError::Ok;
    }
    return ParseDoubleStatusOf(text, out, strict);
}

} // namespace zk
