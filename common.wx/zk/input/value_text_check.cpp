/*
 * Judges a typed text in two steps: a reader turns it into a number, then the number is compared
 * with its range. A text the reader refuses ends as kInvalidNumber before any limit is looked at.
 * The integer kinds share one comparison, while doubles have their own with tolerance bands, and
 * strings are only measured.
 */
#include "zk/input/value_text_check.h"

#include "zk/format/number_parsing.h"
#include "zk/input/typed_number.h"
#include "zk/value/tolerance.h"

#include <cmath>

namespace zk {
namespace {

// Value and limits have the same type in each use, so no comparison mixes signed and unsigned.
template <typename Value, typename Range>
ValidationResult CheckAgainstRange(Value value, const Range& range)
{
    // Must come before the limits: with 10 to 20 and a tolerable -7, "-7" is valid while "-6" is
    // too small.
    if (range.tolerable && value == *range.tolerable)
        return ValidationResult::kValid;
    if (value < range.minimum)
        return ValidationResult::kTooSmall;
    if (value > range.maximum)
        return ValidationResult::kTooLarge;
    return ValidationResult::kValid;
}

ValidationResult CheckSigned(std::wstring_view text, int base, const SignedRange& range)
{
    int32_t value = 0;
    if (!ParseWholeLong(text, base, value))
        return ValidationResult::kInvalidNumber;
    return CheckAgainstRange(value, range);
}

ValidationResult CheckUnsigned(std::wstring_view text, int base, const UnsignedRange& range)
{
    uint32_t value = 0;
    if (!ParseWholeULong(text, base, value))
        return ValidationResult::kInvalidNumber;
    return CheckAgainstRange(value, range);
}

} // namespace

ValidationResult CheckStringValue(std::wstring_view text, int32_t maxLength)
{
    int64_t units = 0;
    // A character above 0xFFFF needs a surrogate pair. Where wchar_t has 16 bits, the text already
    // holds the two halves and each counts as one.
    for (const wchar_t c : text)
        units += static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
    return units > maxLength ? ValidationResult::kTooLong : ValidationResult::kValid;
}

ValidationResult CheckDoubleValue(std::wstring_view text, const DoubleRange& range)
{
    double value = 0;
    // A NaN would fail both limit comparisons below and end as kTooLarge.
    if (!ReadTypedDouble(text, value) || !std::isfinite(value))
        return ValidationResult::kInvalidNumber;
    const double rel = range.relEpsilon;
    const double abs = range.absEpsilon;
    if (range.tolerable && IsEqualWithTolerance(value, *range.tolerable, rel, abs))
        return ValidationResult::kValid;
    if (value < range.minimum - ToleranceOf(range.minimum, rel, abs))
        return ValidationResult::kTooSmall;
    // With the default maximum of DBL_MAX the sum may round to infinity, which still lets each
    // finite value pass.
    if (value <= range.maximum + ToleranceOf(range.maximum, rel, abs))
        return ValidationResult::kValid;
    return ValidationResult::kTooLarge;
}

ValidationResult CheckDecimalValue(std::wstring_view text, const SignedRange& range)
{
    return CheckSigned(text, 10, range);
}

ValidationResult CheckUnsignedDecimalValue(std::wstring_view text, const UnsignedRange& range)
{
    return CheckUnsigned(text, 10, range);
}

ValidationResult CheckIntValue(std::wstring_view text, const SignedRange& range)
{
    return CheckSigned(text, 0, range);
}

ValidationResult CheckUnsignedIntValue(std::wstring_view text, const UnsignedRange& range)
{
    return CheckUnsigned(text, 0, range);
}

ValidationResult CheckHexValue(std::wstring_view text, uint32_t minimum, uint32_t maximum)
{
    return CheckUnsigned(text, 16, UnsignedRange{minimum, maximum, std::nullopt});
}

ValidationResult CheckHexFieldValue(std::wstring_view text, const SignedRange& range)
{
    int32_t value = 0;
    // "FFFFFFFF" arrives as -1 and so falls below a minimum of 0; the unsigned reader below
    // delivers 4294967295 instead.
    if (!ReadHexFieldText(text, value))
        return ValidationResult::kInvalidNumber;
    return CheckAgainstRange(value, range);
}

ValidationResult CheckUnsignedHexFieldValue(std::wstring_view text, const UnsignedRange& range)
{
    uint32_t value = 0;
    return ReadUnsignedHexFieldText(text, value) ? CheckAgainstRange(value, range) : ValidationResult::kInvalidNumber;
}

} // namespace zk
