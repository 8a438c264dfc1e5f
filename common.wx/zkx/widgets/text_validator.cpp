/*
 * Checks typed text in two places: OnChar refuses single keys as they arrive, and
 * GetValidationResult grades the whole text of the attached field. Both ask the same syntax
 * checker, and CheckText goes on to the virtual CheckValue only when the form is right, so on this
 * path the size rules see well-formed text. Validate adds the error box for the user. Copies need
 * care, since a control works with a clone: the checker is cloned and the key handler bound anew.
 */
#include "zkx/widgets/text_validator.h"

#include "zk/app/app_services.h"
#include "zk/input/validation_texts.h"
#include "zk/message/message_box_texts.h"
#include "zk/text_encoding/utf8.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

namespace zkx {

// The factory behind this macro calls the constructor without arguments, so each class listed here
// needs one that works with defaults alone.
wxIMPLEMENT_DYNAMIC_CLASS(TextValidator, wxTextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorString, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDouble, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDecimal, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedDecimal, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorInt, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedInt, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorHex, TextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorTime, TextValidator);

namespace {

// A field that shows its value in hexadecimal takes back the text it shows,
// else the form its kind usually has.
template <typename UsualChecker>
std::unique_ptr<zk::SyntaxChecker> CheckerOfHexText(bool hex)
{
    if (hex)
        return std::make_unique<zk::SyntaxCheckerHexField>();
    return std::make_unique<UsualChecker>();
}

} // namespace

TextValidator::TextValidator(std::unique_ptr<zk::SyntaxChecker> checker) : TextValidator(std::move(checker), nullptr)
{
}

// A null checker is replaced by the base SyntaxChecker, because IsValidChar and CheckText
// dereference checker_ without a test. wxFILTER_NONE keeps the base class from filtering, which
// leaves the decision to the checker.
TextValidator::TextValidator(std::unique_ptr<zk::SyntaxChecker> checker, wxString* value)
    : wxTextValidator(wxFILTER_NONE, value)
    , checker_(checker ? std::move(checker) : std::make_unique<zk::SyntaxChecker>())
{
    Bind(wxEVT_CHAR, &TextValidator::OnChar, this);
}

// Handlers added with Bind are not copied with the object, so a clone that did not bind its own
// would let every key through. reportedWithoutField_ is not taken over either: a copy may log once
// itself.
TextValidator::TextValidator(const TextValidator& other)
    : wxTextValidator(other)
    , checker_(other.checker_->Clone())
{
    Bind(wxEVT_CHAR, &TextValidator::OnChar, this);
}

bool TextValidator::Validate(wxWindow* parent)
{
    const zk::ValidationResult result = GetValidationResult();
    if (result == zk::ValidationResult::kValid)
        return true;
    zk::ShowMessageBox(parent, GetValidationResultText(result).ToStdWstring(), nullptr,
                       zk::message_style::kIconError | zk::message_style::kClose);
    return false;
}

zk::ValidationResult TextValidator::CheckText(const wxString& text) const
{
    if (!checker_->IsValidText(text.ToStdWstring()))
        return zk::ValidationResult::kInvalidNumber;
    return CheckValue(text);
}

zk::ValidationResult TextValidator::GetValidationResult() const
{
    const wxWindow* window = GetWindow();
    // Checked before the cast: the toolkit's checked cast converts first.
    if (window == nullptr || !window->IsKindOf(wxCLASSINFO(wxTextCtrl))) {
        // A fault of the program, not of the user: no box in the user's way,
        // one line in the log.
        if (!reportedWithoutField_) {
            reportedWithoutField_ = true;
            zk::CurrentAppServices().LogError(
                texts::application::SwInternal.Format2(zk::Utf8ToWide(__FILE__), std::to_wstring(__LINE__)));
        }
        return zk::ValidationResult::kInvalidNumber;
    }
    // IsEnabled is also false when a parent is disabled, so a field in a disabled panel passes
    // whatever it holds.
    if (!window->IsEnabled())
        return zk::ValidationResult::kValid;
    return CheckText(static_cast<const wxTextCtrl*>(window)->GetValue());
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
        // Special keys may carry no Unicode value; then the key code stands in, so that code 300
        // is still put to the checker.
        const wxChar c = event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : static_cast<wxChar>(code);
        if (!IsValidChar(c)) {
            if (!wxValidator::IsSilent())
                wxBell();
            // Returning without Skip ends the event here, so the character never reaches the
            // field.
            return;
        }
    }
    event.Skip();
}

wxString GetValidationResultText(int32_t result)
{
    return zk::ValidationResultText(result);
}

TextValidatorString::TextValidatorString(int32_t maxLength) : maxLength_(maxLength) {}

zk::ValidationResult TextValidatorString::CheckValue(const wxString& text) const
{
    return zk::CheckStringValue(text.ToStdWstring(), maxLength_);
}

TextValidatorDouble::TextValidatorDouble(double minimum, double maximum, double relEpsilon, double absEpsilon)
    : RangedTextValidator(minimum, maximum)
{
    SetEpsilons(relEpsilon, absEpsilon);
}

void TextValidatorDouble::SetEpsilons(double relEpsilon, double absEpsilon)
{
    range_.relEpsilon = relEpsilon;
    range_.absEpsilon = absEpsilon;
}

void TextValidatorInt::SetHexText(bool hex)
{
    // Checker and flag change together: the checker judges form and keys, the flag picks the size
    // rule in CheckValue. The limits in range_ stay as they are.
    if (hex != hexText_)
        SetChecker(CheckerOfHexText<zk::SyntaxCheckerInt>(hex));
    hexText_ = hex;
}

zk::ValidationResult TextValidatorInt::CheckValue(const wxString& text) const
{
    // With limits 0 to 255, "FFFFFFFF" is read here as -1 and graded too small, while the unsigned
    // class grades the same text too large.
    if (hexText_)
        return zk::CheckHexFieldValue(text.ToStdWstring(), range_);
    return RangedTextValidator::CheckValue(text);
}

void TextValidatorUnsignedInt::SetHexText(bool hex)
{
    if (hex != hexText_)
        SetChecker(CheckerOfHexText<zk::SyntaxCheckerUnsignedInt>(hex));
    hexText_ = hex;
}

zk::ValidationResult TextValidatorUnsignedInt::CheckValue(const wxString& text) const
{
    if (hexText_)
        return zk::CheckUnsignedHexFieldValue(text.ToStdWstring(), range_);
    return RangedTextValidator::CheckValue(text);
}

TextValidatorHex::TextValidatorHex(uint32_t minimum, uint32_t maximum)
    : TextValidator(std::make_unique<zk::SyntaxCheckerHex>())
    , minimum_(minimum)
    , maximum_(maximum)
{
}

void TextValidatorHex::SetLimits(uint32_t minimum, uint32_t maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

zk::ValidationResult TextValidatorHex::CheckValue(const wxString& text) const
{
    return zk::CheckHexValue(text.ToStdWstring(), minimum_, maximum_);
}

TextValidatorTime::TextValidatorTime(uint32_t flags, wxString* value)
    : TextValidator(std::make_unique<zk::SyntaxCheckerTime>(flags), value)
{
}

} // namespace zkx
