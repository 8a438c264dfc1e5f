/*
 * Holds a number beside the text that shows it and translates between the two. The stored double
 * keeps its full precision, while the label is rounded to the decimals the properties ask for.
 * Limits and tolerances are read from the properties whenever they are needed, so validator, help
 * text and change test work from the same values. Typed text comes back through SetValueFromText,
 * which ends in the same SetValue that the program calls.
 */
#include "zkx/widgets/double_with_unit_ctrl.h"

#include "zk/format/value_format.h"
#include "zk/input/typed_number.h"
#include "zk/value/tolerance.h"

#include <cfloat>
#include <cmath>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(DoubleWithUnitCtrl, TextWithUnitCtrl);

namespace {

// No digit groups: the text must read back as the number it shows.
wxString FormatValue(double value, int32_t precision)
{
    return zk::FormatDoubleValue(value, precision, -1, L"", L"", L"", L"");
}

} // namespace

DoubleWithUnitCtrl::DoubleWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                                       const zk::PropertyMap& properties, const wxPoint& pos, const wxSize& size,
                                       long style, const wxString& name)
    : TextWithUnitCtrl(parent, id, text, unit, properties, pos, size, style, name)
{
}

void DoubleWithUnitCtrl::SetValue(double value)
{
    // Rounding touches the label alone: with "prec" at 2, a value of 1.234 is shown with two
    // decimals, yet GetValue still returns 1.234.
    SetLabel(FormatValue(value, properties_.GetLong(L"prec", -1)));
    value_ = value;
}

double DoubleWithUnitCtrl::Minimum() const
{
    // The lowest finite double is -DBL_MAX; DBL_MIN would be wrong here, as it is the smallest
    // positive normal number.
    return properties_.GetDouble(L"minvalue", -DBL_MAX);
}

double DoubleWithUnitCtrl::RelEpsilon() const
{
    return properties_.GetDouble(L"epsilon_rel", DBL_EPSILON);
}

double DoubleWithUnitCtrl::AbsEpsilon() const
{
    return properties_.GetDouble(L"epsilon_abs", DBL_MIN);
}

TextValidator* DoubleWithUnitCtrl::GetTextValidator()
{
    // Set anew on each call, so a property changed since the last edit takes effect. The returned
    // validator is a member: the caller must not delete it or use it after the control is gone.
    validator_.SetLimits(Minimum(), properties_.GetDouble(L"maxvalue", DBL_MAX));
    if (properties_.Contains(L"value_tolerable"))
        validator_.SetTolerableValue(properties_.GetDouble(L"value_tolerable", 0.0));
    validator_.SetEpsilons(RelEpsilon(), AbsEpsilon());
    return &validator_;
}

wxString DoubleWithUnitCtrl::GetHelpText() const
{
    // Without a tolerable value the minimum stands in for it, so the hint gets no separate number
    // outside the limits.
    return HelpTextWithHint(zk::FormatDoubleLimitsHint(
        GetUnitDisplayText().ToStdWstring(), Minimum(), properties_.GetDouble(L"maxvalue", DBL_MAX),
        properties_.GetDouble(L"value_tolerable", Minimum()), properties_.GetLong(L"prec", -1)));
}

wxString DoubleWithUnitCtrl::GetValueText() const
{
    // The full value goes to the editor, not the rounded label; otherwise opening and confirming
    // an edit could lose decimals.
    return std::isnan(value_) ? wxString() : FormatValue(value_, -1);
}

bool DoubleWithUnitCtrl::SetValueFromText(const wxString& text)
{
    double value = 0;
    // Unreadable text, infinity and not-a-number leave value and label as they were. The limits
    // are not tested here; they are handed to the validator.
    if (!zk::ReadTypedDouble(text.ToStdWstring(), value) || !std::isfinite(value))
        return false;
    // False also means "nothing changed", so a caller can't tell this case from unreadable text.
    if (zk::IsEqualWithTolerance(value, value_, RelEpsilon(), AbsEpsilon()))
        return false;
    SetValue(value);
    return true;
}

} // namespace zkx
