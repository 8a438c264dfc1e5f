/*
 * Turns a validation result into the text shown to the user. Each result has a resource text under
 * one common domain, and a number outside the enumeration gets a text that names it.
 */
#include "zk/input/validation_texts.h"

namespace zkx::texts::text_validator {
constexpr wchar_t kDomain[] = L"TextValidator";
ResTextError Ok(kDomain, L"OK", L"valid.");
ResTextError InvalidNumber(kDomain, L"InvalidNumber", L"Invalid number!");
ResTextError ErrMin(kDomain, L"ErrMin", L"Value too small!");
ResTextError ErrMax(kDomain, L"ErrMax", L"Value too large!");
ResTextError ErrLen(kDomain, L"ErrLen", L"Text too long!");
ResTextError Unknown(kDomain, L"Unknown", L"Unknown error # $1!");
} // namespace zkx::texts::text_validator

namespace zk {

std::wstring ValidationResultText(int32_t result)
{
    namespace t = zkx::texts::text_validator;
    // The enumeration has int32_t as its fixed underlying type, so casting any code is well
    // defined; one without a case leaves the switch.
    switch (static_cast<ValidationResult>(result)) {
    case ValidationResult::kValid: return t::Ok.GetText();
    case ValidationResult::kInvalidNumber: return t::InvalidNumber.GetText();
    case ValidationResult::kTooSmall: return t::ErrMin.GetText();
    case ValidationResult::kTooLarge: return t::ErrMax.GetText();
    case ValidationResult::kTooLong: return t::ErrLen.GetText();
    }
    // The number takes the place of $1: 7 gives "Unknown error # 7!".
    return t::Unknown.Format1(std::to_wstring(result));
}

} // namespace zk
