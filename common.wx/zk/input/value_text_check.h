#pragma once

// Whether a typed text that already has the form of its kind (see
// syntax_checker.h) is an acceptable value: the number read, then a
// tolerable value that is accepted even outside the limits, then the limits.

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

enum class ValidationResult : int32_t {
    kValid = 0,
    kInvalidNumber = 1, // no number, or one outside the type's range
    kTooSmall = 2,
    kTooLarge = 3,
    kTooLong = 4,
};

struct DoubleRange {
    double minimum = -DBL_MAX;
    double maximum = DBL_MAX;
    double relEpsilon = DBL_EPSILON;
    double absEpsilon = DBL_MIN;
    std::optional<double> tolerable;
};

// Read in the current locale, as display texts are; the limits and the
// tolerable value each have the tolerance band of their own magnitude.
ValidationResult CheckDoubleValue(std::wstring_view text, const DoubleRange& range);

struct UnsignedRange {
    uint32_t minimum = 0;
    uint32_t maximum = UINT32_MAX;
    std::optional<uint32_t> tolerable;
};

// The C base rules: "0x" reads hexadecimal, a leading "0" octal.
ValidationResult CheckUnsignedIntValue(std::wstring_view text, const UnsignedRange& range);

} // namespace zk
