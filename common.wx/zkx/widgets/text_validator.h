#pragma once

// Validators of typed values: a key filter that refuses characters the
// syntax checker does not allow, and a grading of whole texts by form, then
// by size. The value fields set the limits from their properties before
// every use. Each class can be created by its name with its defaults.

#include "zk/input/syntax_checker.h"
#include "zk/input/value_text_check.h"

#include <wx/valtext.h>

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string_view>

namespace zkx {

class TextValidator : public wxTextValidator {
public:
    // Without a checker every text has the right form.
    explicit TextValidator(std::unique_ptr<zk::SyntaxChecker> checker = nullptr);
    TextValidator(const TextValidator& other);
    wxObject* Clone() const override { return new TextValidator(*this); }

    // False, after showing the result's text in the error box over parent,
    // when the attached field's text is not valid.
    bool Validate(wxWindow* parent) override;

    bool IsValidChar(wchar_t c) const { return checker_->IsValidChar(c); }
    // Invalid number when the form is wrong, else the size check.
    zk::ValidationResult CheckText(const wxString& text) const;
    // The attached field's text as it is now; a disabled field is always
    // valid. A validator without a text field has nothing valid to judge: it
    // answers invalid and logs the internal error, the first time only.
    zk::ValidationResult GetValidationResult() const;
    // The size check of a text that has the form.
    virtual zk::ValidationResult CheckValue(const wxString& text) const;

protected:
    // The transfer operations copy into and out of *value when it is given.
    TextValidator(std::unique_ptr<zk::SyntaxChecker> checker, wxString* value);
    void SetChecker(std::unique_ptr<zk::SyntaxChecker> checker) { checker_ = std::move(checker); }

private:
    void OnChar(wxKeyEvent& event);

    std::unique_ptr<zk::SyntaxChecker> checker_;
    mutable bool reportedWithoutField_ = false;

    wxDECLARE_DYNAMIC_CLASS(TextValidator);
};

// The text of a validation result, translated when the tables say so.
wxString GetValidationResultText(int32_t result);
inline wxString GetValidationResultText(zk::ValidationResult result)
{
    return GetValidationResultText(static_cast<int32_t>(result));
}

// Any text up to a length in UTF-16 code units.
class TextValidatorString : public TextValidator {
public:
    explicit TextValidatorString(int32_t maxLength = INT32_MAX);
    wxObject* Clone() const override { return new TextValidatorString(*this); }

    void SetMaxLength(int32_t maxLength) { maxLength_ = maxLength; }
    int32_t GetMaxLength() const { return maxLength_; }
    zk::ValidationResult CheckValue(const wxString& text) const override;

private:
    int32_t maxLength_;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorString);
};

// Limits and a tolerable value, accepted even outside them, judged by the
// rule of the kind once the checker has passed the form.
template <typename Range, typename Checker, zk::ValidationResult (*Rule)(std::wstring_view, const Range&)>
class RangedTextValidator : public TextValidator {
public:
    using Value = decltype(Range::minimum);

    void SetLimits(Value minimum, Value maximum)
    {
        range_.minimum = minimum;
        range_.maximum = maximum;
    }
    // There is no clearing it: a new validator has none.
    void SetTolerableValue(Value value) { range_.tolerable = value; }
    const Range& GetRange() const { return range_; }
    zk::ValidationResult CheckValue(const wxString& text) const override { return Rule(text.ToStdWstring(), range_); }

protected:
    RangedTextValidator(Value minimum, Value maximum) : TextValidator(std::make_unique<Checker>())
    {
        SetLimits(minimum, maximum);
    }

    Range range_;
};

// "." or "," as the decimal separator, in every locale; the limits and the
// tolerable value are met within the tolerances.
class TextValidatorDouble : public RangedTextValidator<zk::DoubleRange, zk::SyntaxCheckerDouble, zk::CheckDoubleValue> {
public:
    TextValidatorDouble() : RangedTextValidator(-DBL_MAX, DBL_MAX) {}
    TextValidatorDouble(double minimum, double maximum, double relEpsilon, double absEpsilon);
    wxObject* Clone() const override { return new TextValidatorDouble(*this); }

    void SetEpsilons(double relEpsilon, double absEpsilon);

    wxDECLARE_DYNAMIC_CLASS(TextValidatorDouble);
};

// A signed decimal number in 32 bits.
class TextValidatorDecimal
    : public RangedTextValidator<zk::SignedRange, zk::SyntaxCheckerDecimal, zk::CheckDecimalValue> {
public:
    explicit TextValidatorDecimal(int32_t minimum = INT32_MIN, int32_t maximum = INT32_MAX)
        : RangedTextValidator(minimum, maximum) {}
    wxObject* Clone() const override { return new TextValidatorDecimal(*this); }

    wxDECLARE_DYNAMIC_CLASS(TextValidatorDecimal);
};

// Decimal digits in 32 unsigned bits.
class TextValidatorUnsignedDecimal
    : public RangedTextValidator<zk::UnsignedRange, zk::SyntaxCheckerUnsignedDecimal, zk::CheckUnsignedDecimalValue> {
public:
    explicit TextValidatorUnsignedDecimal(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX)
        : RangedTextValidator(minimum, maximum) {}
    wxObject* Clone() const override { return new TextValidatorUnsignedDecimal(*this); }

    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedDecimal);
};

// Decimal, "0x" hexadecimal or "0" octal, as C reads them, in 32 signed
// bits. A field that shows its value in hexadecimal switches to the
// hexadecimal text it shows ("001Ah"), so that it judges what it stores.
class TextValidatorInt : public RangedTextValidator<zk::SignedRange, zk::SyntaxCheckerInt, zk::CheckIntValue> {
public:
    explicit TextValidatorInt(int32_t minimum = INT32_MIN, int32_t maximum = INT32_MAX)
        : RangedTextValidator(minimum, maximum) {}
    wxObject* Clone() const override { return new TextValidatorInt(*this); }

    void SetHexText(bool hex);
    bool IsHexText() const { return hexText_; }
    zk::ValidationResult CheckValue(const wxString& text) const override;

private:
    bool hexText_ = false;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorInt);
};

// Decimal, "0x" hexadecimal or "0" octal, as C reads them, in 32 bits. A
// field that shows its value in hexadecimal switches to the hexadecimal
// text it shows ("00FFh"; "FFFFFFFF" is 4294967295), as TextValidatorInt.
class TextValidatorUnsignedInt
    : public RangedTextValidator<zk::UnsignedRange, zk::SyntaxCheckerUnsignedInt, zk::CheckUnsignedIntValue> {
public:
    explicit TextValidatorUnsignedInt(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX)
        : RangedTextValidator(minimum, maximum) {}
    wxObject* Clone() const override { return new TextValidatorUnsignedInt(*this); }

    void SetHexText(bool hex);
    bool IsHexText() const { return hexText_; }
    zk::ValidationResult CheckValue(const wxString& text) const override;

private:
    bool hexText_ = false;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedInt);
};

// Hexadecimal digits without a marker, in 32 unsigned bits.
class TextValidatorHex : public TextValidator {
public:
    explicit TextValidatorHex(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX);
    wxObject* Clone() const override { return new TextValidatorHex(*this); }

    void SetLimits(uint32_t minimum, uint32_t maximum);
    uint32_t GetMinimum() const { return minimum_; }
    uint32_t GetMaximum() const { return maximum_; }
    zk::ValidationResult CheckValue(const wxString& text) const override;

private:
    uint32_t minimum_;
    uint32_t maximum_;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorHex);
};

// A clock time as the flags of zk::SyntaxCheckerTime allow; the form is the
// whole check.
class TextValidatorTime : public TextValidator {
public:
    explicit TextValidatorTime(uint32_t flags = 15, wxString* value = nullptr);
    wxObject* Clone() const override { return new TextValidatorTime(*this); }

    wxDECLARE_DYNAMIC_CLASS(TextValidatorTime);
};

} // namespace zkx
