/*
 * Decides, for text, double, long and choice cells, which keys may start an edit, how the popup is
 * set up and whether its outcome is a change. OpenPopup() reads the cell's properties, sets the
 * validator, adds the limits to the help and shows the popup. After confirmation IsChanged()
 * compares the popup's value with the start value; without confirmation it answers false. The
 * double editor also depends on the validator made in OpenPopup(), whose tolerances it uses for
 * that comparison.
 */
#include "zkx/widgets/grid_cell_value_editors.h"

#include "zk/format/value_format.h"
#include "zk/input/edit_change.h"
#include "zk/input/typed_number.h"
#include "zk/restext/library_texts.h"
#include "zkx/widgets/choice_popup_window.h"
#include "zkx/widgets/grid_cell_popup_editor_ctrl.h"

#include <cfloat>
#include <limits>

namespace zkx {

namespace {

// Keys without a character, such as the arrow keys, give WXK_NONE and are refused before the
// validator is asked.
bool ValidatorTakesKey(const TextValidator& validator, const wxKeyEvent& event)
{
    const wxChar key = event.GetUnicodeKey();
    return key != WXK_NONE && validator.IsValidChar(key);
}

// Text as typed, with either decimal separator; other kinds as they convert.
bool ReadDouble(const zk::VariantValue& value, double& number)
{
    if (value.GetKind() == zk::VariantKind::String) {
        std::wstring text;
        value.GetInto(text);
        return zk::ReadTypedDouble(text, number);
    }
    // ChangeKind() converts in place, so a copy is converted and the caller's value keeps its
    // kind.
    zk::VariantValue copy = value;
    return copy.ChangeKind(zk::VariantKind::Double) == zk::VariantError::Ok && copy.GetInto(number);
}

bool ReadLong(const zk::VariantValue& value, int32_t& number)
{
    zk::VariantValue copy = value;
    return copy.ChangeKind(zk::VariantKind::Long) == zk::VariantError::Ok && copy.GetInto(number);
}

// Whether two values read as 32-bit integers differ; a new value that does
// not read is no change, a start value that does not read is.
bool LongsDiffer(const zk::VariantValue& newValue, const zk::VariantValue& startValue)
{
    int32_t now = 0;
    if (!ReadLong(newValue, now))
        return false;
    // For a start value of 5 the text "7" is a change and "5" is not. If the start value does not
    // read, the left side already decides and before is not compared.
    int32_t before = 0;
    return !ReadLong(startValue, before) || now != before;
}

// The unit as the popup shows it after the field, and the limits hint below
// the help.
std::wstring ShownUnit(zk::PropertyMap& properties)
{
    std::wstring unit = properties.GetStringStrict(L"unit", std::wstring());
    if (unit.empty())
        return unit;
    // The spaced unit is also stored back, so the popup's field and the limits hint built from the
    // return value show the same text. An empty unit leaves the properties untouched.
    unit = zk::FormatValueWithUnit(unit, zk::kValueUnitSeparator, zk::kValueUnitSeparator);
    properties.Set(L"unit", zk::VariantValue(unit), zk::PropertySetMode::kCreateOrStore);
    return unit;
}

// The cell's limits and tolerable value (the minimum unless given) as the
// validator takes them; the validator hears of a tolerable value only when
// the cell has one.
template <typename Value>
struct CellRange {
    Value minimum;
    Value maximum;
    Value tolerable;
};

// The getter comes in as a member pointer, so one body serves GetDouble() and GetLong().
template <typename Value, typename Validator>
CellRange<Value> SetRangeFromCell(Validator& validator, const zk::PropertyMap& properties,
                                  Value (zk::PropertyMap::*read)(std::wstring_view, Value) const)
{
    CellRange<Value> range;
    // For double, min() would be the smallest positive number and shut out zero and the negatives;
    // lowest() is the true lower end.
    range.minimum = (properties.*read)(L"limit_lo", std::numeric_limits<Value>::lowest());
    range.maximum = (properties.*read)(L"limit_hi", std::numeric_limits<Value>::max());
    range.tolerable = (properties.*read)(L"value_tolerable", range.minimum);
    validator.SetLimits(range.minimum, range.maximum);
    // With limits 0 to 10 and no "value_tolerable", range.tolerable is 0 for the hint, but the
    // validator is not told of it.
    if (properties.Contains(L"value_tolerable"))
        validator.SetTolerableValue(range.tolerable);
    return range;
}

} // namespace

bool GridCellStringPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return GridCellPopupEditor::IsAcceptedKey(event) && ValidatorTakesKey(validator_, event);
}

void GridCellStringPopupEditor::OpenPopup(zk::PropertyMap& properties)
{
    const int32_t maxLength = properties.GetLong(L"limit_hi", INT32_MAX);
    // Set even without a limit: validator_ serves edit after edit, and the shorter maximum of an
    // earlier one would otherwise stay in force.
    validator_.SetMaxLength(maxLength);
    if (maxLength != INT32_MAX)
        AppendHelpLine(properties, texts::edit_ctrl::MaxLen.Format1(std::to_wstring(maxLength)));
    ShowTextPopup(properties, validator_);
}

bool GridCellStringPopupEditor::IsChanged() const
{
    // There is no control before the grid has created one, so the pointer is checked before the
    // confirmation.
    if (!GetPopupControl() || !GetPopupControl()->IsConfirmed())
        return false;
    return GetNewValue().ToString() != GetStartValue().ToString();
}

bool GridCellDoublePopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    // The grid asks this before the edit begins, so the validator is the one of the previous edit,
    // or the default one before the first.
    return GridCellPopupEditor::IsAcceptedKey(event) && ValidatorTakesKey(*validator_, event);
}

zk::VariantValue GridCellDoublePopupEditor::GetNewValue() const
{
    double number = 0;
    // Only typed text needs the reading with either separator; other kinds, and text that is no
    // number, are left to the base class.
    if (GetConfirmedValue().GetKind() != zk::VariantKind::String || !ReadDouble(GetConfirmedValue(), number))
        return GridCellPopupEditor::GetNewValue();
    zk::VariantValue value(number);
    // With a start value of 1.5, "2,25" becomes the double 2.25. Without a start value, or if its
    // kind cannot take the number, the double itself is returned.
    if (!GetStartValue().IsNull()) {
        zk::VariantValue converted = value;
        if (converted.ChangeKind(GetStartValue().GetKind()) == zk::VariantError::Ok)
            return converted;
    }
    return value;
}

void GridCellDoublePopupEditor::OpenPopup(zk::PropertyMap& properties)
{
    validator_ = std::make_unique<TextValidatorDouble>();
    const auto range = SetRangeFromCell<double>(*validator_, properties, &zk::PropertyMap::GetDouble);
    // Without tolerances of its own the cell gets the smallest usual ones, so practically each
    // different number is a change.
    validator_->SetEpsilons(properties.GetDouble(L"epsilon_rel", DBL_EPSILON),
                            properties.GetDouble(L"epsilon_abs", DBL_MIN));
    const std::wstring unit = ShownUnit(properties);
    AppendHelpLine(properties, zk::FormatDoubleLimitsHint(unit, range.minimum, range.maximum, range.tolerable,
                                                          properties.GetLong(L"prec", -1)));
    ShowTextPopup(properties, *validator_);
}

bool GridCellDoublePopupEditor::IsChanged() const
{
    if (!GetPopupControl() || !GetPopupControl()->IsConfirmed())
        return false;
    // Typed text reads with either decimal separator before it is judged.
    double now = 0;
    if (!ReadDouble(GetConfirmedValue(), now))
        return false;
    // These are the tolerances OpenPopup() set for this edit, so the validator must not be
    // replaced before the edit has been judged.
    const zk::DoubleRange& range = validator_->GetRange();
    return zk::IsDoubleEditChange(GetStartValue(), zk::VariantValue(now), range.relEpsilon, range.absEpsilon);
}

bool GridCellLongPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return GridCellPopupEditor::IsAcceptedKey(event) && ValidatorTakesKey(*validator_, event);
}

void GridCellLongPopupEditor::OpenPopup(zk::PropertyMap& properties)
{
    // Replaced rather than reset, so a tolerable value set for an earlier cell does not carry over
    // to this one.
    validator_ = std::make_unique<TextValidatorDecimal>();
    const auto range = SetRangeFromCell<int32_t>(*validator_, properties, &zk::PropertyMap::GetLong);
    const std::wstring unit = ShownUnit(properties);
    AppendHelpLine(properties, zk::FormatLongLimitsHint(range.minimum, range.maximum, range.tolerable, unit));
    ShowTextPopup(properties, *validator_);
}

bool GridCellLongPopupEditor::IsChanged() const
{
    if (!GetPopupControl() || !GetPopupControl()->IsConfirmed())
        return false;
    return LongsDiffer(GetConfirmedValue(), GetStartValue());
}

bool GridCellChoicePopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    // F4 carries no character, so it is accepted here without asking the base class. Another key
    // takes the request back, in case the F4 before it led to no edit.
    if (event.GetKeyCode() == WXK_F4) {
        showDropDown_ = true;
        return true;
    }
    showDropDown_ = false;
    return GridCellPopupEditor::IsAcceptedKey(event);
}

void GridCellChoicePopupEditor::OpenPopup(zk::PropertyMap& properties)
{
    properties.SetKindFree(L"value", true);
    properties.ConvertKind(L"value", zk::VariantKind::Long);
    properties.Set(L"show_drop_down_list", zk::VariantValue(showDropDown_), zk::PropertySetMode::kCreateOrStore);
    // One F4 counts for one edit; a later edit started with the mouse passes no key here and must
    // open with the list closed.
    showDropDown_ = false;
    // The placeholder is the popup's parent, and WaitFor() makes this popup the one whose outcome
    // ends the edit.
    WaitFor(ShowChoicePopupWindow(properties, GetWindow(), PopupPosition(), PopupSize()));
}

bool GridCellChoicePopupEditor::IsChanged() const
{
    if (!GetPopupControl() || !GetPopupControl()->IsConfirmed())
        return false;
    return LongsDiffer(GetConfirmedValue(), GetStartValue());
}

} // namespace zkx
