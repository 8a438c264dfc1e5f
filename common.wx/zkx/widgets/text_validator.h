#pragma once

// Validators of typed values: a key filter that refuses characters the
// syntax checker does not allow, and a grading of whole texts by form, then
// by size. The value fields set the limits from their properties before
// every use.

#include "zk/input/syntax_checker.h"
#include "zk/input/value_text_check.h"

#include <wx/valtext.h>

#include <memory>

namespace zkx {

class TextValidator : public wxTextValidator {
public:
    // Without a checker every text has the right form.
    explicit TextValidator(std::unique_ptr<zk::SyntaxChecker> checker = nullptr);
    TextValidator(const TextValidator& other);
    wxObject* Clone() const override { return new TextValidator(*this); }

    bool IsValidChar(wchar_t c) const { return checker_->IsValidChar(c); }
    // Invalid number when the form is wrong, else the size check.
    zk::ValidationResult CheckText(const wxString& text) const;

protected:
    virtual zk::ValidationResult CheckValue(const wxString& text) const;

private:
    void OnChar(wxKeyEvent& event);

    std::unique_ptr<zk::SyntaxChecker> checker_;

    wxDECLARE_DYNAMIC_CLASS(TextValidator);
};

class TextValidatorDouble : public TextValidator {
public:
    TextValidatorDouble();
    TextValidatorDouble(double minimum, double maximum, double relEpsilon, double absEpsilon);
    wxObject* Clone() const override { return new TextValidatorDouble(*this); }

    void SetLimits(double minimum, double maximum);
    void SetEpsilons(double relEpsilon, double absEpsilon);
    // There is no clearing it: a new validator has none.
    void SetTolerableValue(double value) { range_.tolerable = value; }
    const zk::DoubleRange& GetRange() const { return range_; }

protected:
    zk::ValidationResult CheckValue(const wxString& text) const override;

private:
    zk::DoubleRange range_;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorDouble);
};

// Decimal, "0x" hexadecimal or "0" octal, as C reads them, in 32 bits.
class TextValidatorUnsignedInt : public TextValidator {
public:
    TextValidatorUnsignedInt();
    TextValidatorUnsignedInt(uint32_t minimum, uint32_t maximum);
    wxObject* Clone() const override { return new TextValidatorUnsignedInt(*this); }

    void SetLimits(uint32_t minimum, uint32_t maximum);
    void SetTolerableValue(uint32_t value) { range_.tolerable = value; }
    const zk::UnsignedRange& GetRange() const { return range_; }

protected:
    zk::ValidationResult CheckValue(const wxString& text) const override;

private:
    zk::UnsignedRange range_;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedInt);
};

} // namespace zkx
