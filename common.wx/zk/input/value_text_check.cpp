#include "zk/input/value_text_check.h"

#include "zk/format/number_parsing.h"
#include "zk/value/tolerance.h"

#include <cmath>

namespace zk {

ValidationResult CheckDoubleValue(std::wstring_view text, const DoubleRange& range)
{
    double value = 0;
    if (!ParseWholeDouble(text, value) || !std::isfinite(value))
        return ValidationResult::kInvalidNumber;
    const double rel = range.relEpsilon;
    const double abs = range.absEpsilon;
    if (range.tolerable && IsEqualWithTolerance(value, *range.tolerable, rel, abs))
        return ValidationResult::kValid;
    if (value < range.minimum - ToleranceOf(range.minimum, rel, abs))
        return ValidationResult::kTooSmall;
    if (value <= range.maximum + ToleranceOf(range.maximum, rel, abs))
        return ValidationResult::kValid;
    return ValidationResult::kTooLarge;
}

ValidationResult CheckUnsignedIntValue(std::wstring_view text, const UnsignedRange& range)
{
    uint32_t value = 0;
    if (!ParseWholeULong(text, 0, value))
        return ValidationResult::kInvalidNumber;
    if (range.tolerable && value == *range.tolerable)
        return ValidationResult::kValid;
    if (value < range.minimum)
        return ValidationResult::kTooSmall;
    if (value > range.maximum)
        return ValidationResult::kTooLarge;
    return ValidationResult::kValid;
}

} // namespace zk
