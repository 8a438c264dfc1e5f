#pragma once

// Whether a typed text that already has the form of its kind (see
// syntax_checker.h) is an acceptable value: the number read, then a
// tolerable value that is accepted even outside the limits, then the limits.
// A text that does not read, or reads beyond the 32 bits of its kind, is an
// invalid number, never too small or too large.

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

// Too long beyond the maximum, counted in UTF-16 code units as the stored
// text is; a text exactly as long is valid.
ValidationResult CheckStringValue(std::wstring_view text, int32_t maxLength);

struct DoubleRange {
    double minimum = -DBL_MAX;
    double maximum = DBL_MAX;
    double relEpsilon = DBL_EPSILON;
    double absEpsilon = DBL_MIN;
    std::optional<double> tolerable;
};

// Read as typed (typed_number.h: "." or "," in every locale); the limits and
// the tolerable value each have the tolerance band of their own magnitude.
ValidationResult CheckDoubleValue(std::wstring_view text, const DoubleRange& range);

struct SignedRange {
    int32_t minimum = INT32_MIN;
    int32_t maximum = INT32_MAX;
    std::optional<int32_t> tolerable;
};

struct UnsignedRange {
    uint32_t minimum = 0;
    uint32_t maximum = UINT32_MAX;
    std::optional<uint32_t> tolerable;
};

// Decimal only.
ValidationResult CheckDecimalValue(std::wstring_view text, const SignedRange& range);
ValidationResult CheckUnsignedDecimalValue(std::wstring_view text, const UnsignedRange& range);

// The C base rules: "0x" reads hexadecimal, a leading "0" octal ("010" is 8,
// "08" no number), else decimal.
ValidationResult CheckIntValue(std::wstring_view text, const SignedRange& range);
ValidationResult CheckUnsignedIntValue(std::wstring_view text, const UnsignedRange& range);

// Hexadecimal digits; no tolerable value.
ValidationResult CheckHexValue(std::wstring_view text, uint32_t minimum, uint32_t maximum);

// The text of a field that shows a signed value in hexadecimal, read as the
// field reads it (typed_number.h: "1A", "0x1A", "001Ah"; "FFFFFFFF" is -1).
ValidationResult CheckHexFieldValue(std::wstring_view text, const SignedRange& range);
// The same for an unsigned value ("FFFFFFFF" is 4294967295).
ValidationResult CheckUnsignedHexFieldValue(std::wstring_view text, const UnsignedRange& range);

} // namespace zk
