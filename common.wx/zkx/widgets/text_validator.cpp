#include "zkx/widgets/text_validator.h"

#include <wx/utils.h>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(TextValidator, wxTextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDouble, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedInt, TextValidator);

TextValidator::TextValidator(std::unique_ptr<zk::SyntaxChecker> checker)
    : wxTextValidator(wxFILTER_NONE)
    , checker_(checker ? std::move(checker) : std::make_unique<zk::SyntaxChecker>())
{
    Bind(wxEVT_CHAR, &TextValidator::OnChar, this);
}

TextValidator::TextValidator(const TextValidator& other)
    : wxTextValidator(other)
    , checker_(other.checker_->Clone())
{
    Bind(wxEVT_CHAR, &TextValidator::OnChar, this);
}

zk::ValidationResult TextValidator::CheckText(const wxString& text) const
{
    if (!checker_->IsValidText(text.ToStdWstring()))
        return zk::ValidationResult::kInvalidNumber;
    return CheckValue(text);
}

zk::ValidationResult TextValidator::CheckValue(const wxString&) const
{
    return zk::ValidationResult::kValid;
}

void TextValidator::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Control codes, Delete and the special keys always reach the field.
    if (GetWindow() && code >= 32 && code <= 300 && code != 127) {
        const wxChar c = event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : static_cast<wxChar>(code);
        if (!IsValidChar(c)) {
            if (!wxValidator::IsSilent())
                wxBell();
            return;
        }
    }
    event.Skip();
}

TextValidatorDouble::TextValidatorDouble() : TextValidator(std::make_unique<zk::SyntaxCheckerDouble>()) {}

TextValidatorDouble::TextValidatorDouble(double minimum, double maximum, double relEpsilon, double absEpsilon)
    : TextValidatorDouble()
{
    SetLimits(minimum, maximum);
    SetEpsilons(relEpsilon, absEpsilon);
}

void TextValidatorDouble::SetLimits(double minimum, double maximum)
{
    range_.minimum = minimum;
    range_.maximum = maximum;
}

void TextValidatorDouble::SetEpsilons(double relEpsilon, double absEpsilon)
{
    range_.relEpsilon = relEpsilon;
    range_.absEpsilon = absEpsilon;
}

zk::ValidationResult TextValidatorDouble::CheckValue(const wxString& text) const
{
    return zk::CheckDoubleValue(text.ToStdWstring(), range_);
}

TextValidatorUnsignedInt::TextValidatorUnsignedInt() : TextValidator(std::make_unique<zk::SyntaxCheckerUnsignedInt>())
{
}

TextValidatorUnsignedInt::TextValidatorUnsignedInt(uint32_t minimum, uint32_t maximum) : TextValidatorUnsignedInt()
{
    SetLimits(minimum, maximum);
}

void TextValidatorUnsignedInt::SetLimits(uint32_t minimum, uint32_t maximum)
{
    range_.minimum = minimum;
    range_.maximum = maximum;
}

zk::ValidationResult TextValidatorUnsignedInt::CheckValue(const wxString& text) const
{
    return zk::CheckUnsignedIntValue(text.ToStdWstring(), range_);
}

} // namespace zkx
