#pragma once

// What the user reads about a typed value that is refused.

#include "zk/input/value_text_check.h"
#include "zk/restext/res_text.h"

#include <cstdint>
#include <string>

namespace zkx::texts::text_validator {
extern ResTextError Ok;
extern ResTextError InvalidNumber;
extern ResTextError ErrMin;
extern ResTextError ErrMax;
extern ResTextError ErrLen;
extern ResTextError Unknown;
} // namespace zkx::texts::text_validator

namespace zk {

// The text of a result: "Value too large!" for kTooLarge; a code no result
// has names its number.
std::wstring ValidationResultText(int32_t result);

inline std::wstring ValidationResultText(ValidationResult result)
{
    return ValidationResultText(static_cast<int32_t>(result));
}

} // namespace zk
