/*
 * Keeps an unsigned 32-bit number beside the label that shows it, and translates between the two
 * for editing. GetValueText gives the text an edit starts from, the validator from
 * GetTextValidator judges what is typed, and SetValueFromText stores it. All three ask IsHex, so
 * they agree on the base as long as the property stays the same during an edit.
 */
#include "zkx/widgets/uint32_with_unit_ctrl.h"

#include "zk/format/number_parsing.h"
#include "zk/format/value_format.h"
#include "zk/input/typed_number.h"

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(UInt32WithUnitCtrl, TextWithUnitCtrl);

namespace {

// Read as the validator judged it: the shown hexadecimal, or the C base
// rules, so "010" that passed as 8 is stored as 8, not 10.
bool ReadTyped(const std::wstring& typed, bool hex, uint32_t& value)
{
    if (hex)
        return zk::ReadUnsignedHexFieldText(typed, value);
    // Base 0 lets the prefix choose: "0x1F" is 31, "31" is 31 and "037" is 31 too.
    return zk::ParseWholeULong(typed, 0, value);
}

} // namespace

UInt32WithUnitCtrl::UInt32WithUnitCtrl(wxWindow* parent, const wxString& text, const wxString& unit,
                                       const zk::PropertyMap& properties, const wxSize& size, const wxString& name)
    : TextWithUnitCtrl(parent, kId, text, unit, properties, wxDefaultPosition, size, 0, name)
{
}

void UInt32WithUnitCtrl::SetValue(uint32_t value)
{
    // The label is decimal even when editing is hexadecimal: 255 shows as "255".
    SetLabel(zk::FormatUInt64(value));
    value_ = value;
}

bool UInt32WithUnitCtrl::IsHex() const
{
    return properties_.GetBool(L"display int as hex", false);
}

TextValidator* UInt32WithUnitCtrl::GetTextValidator()
{
    // The one member validator is set up anew from the properties on each call, so changed limits
    // count from the next call. The control owns it; the pointer must not outlive the control.
    validator_.SetHexText(IsHex());
    validator_.SetLimits(properties_.GetULong(L"minvalue", 0), properties_.GetULong(L"maxvalue", UINT32_MAX));
    // Without this test an absent property would pass its default 0 as a tolerable value.
    if (properties_.Contains(L"value_tolerable"))
        validator_.SetTolerableValue(properties_.GetULong(L"value_tolerable", 0));
    return &validator_;
}

wxString UInt32WithUnitCtrl::GetHelpText() const
{
    const uint32_t minimum = properties_.GetULong(L"minvalue", 0);
    // With no tolerable value set, the minimum is passed in its place.
    return HelpTextWithHint(zk::FormatULongLimitsHint(minimum, properties_.GetULong(L"maxvalue", UINT32_MAX),
                                                      properties_.GetULong(L"value_tolerable", minimum),
                                                      GetUnitDisplayText().ToStdWstring()));
}

wxString UInt32WithUnitCtrl::GetValueText() const
{
    if (IsHex())
        return zk::FormatHex64(value_, properties_.GetLong(L"prec", -1), L"", L"h");
    return zk::FormatUInt64(value_);
}

bool UInt32WithUnitCtrl::SetValueFromText(const wxString& text)
{
    uint32_t value = 0;
    // False means either unreadable text or an unchanged number, such as "0x10" typed over 16;
    // label and value stay as they were. The limits are left to the validator.
    if (!ReadTyped(text.ToStdWstring(), IsHex(), value) || value == value_)
        return false;
    SetValue(value);
    return true;
}

} // namespace zkx
