/*
 * Shows and edits a 32-bit integer whose base, digits and limits come from the property map each
 * time they are needed. The number is kept beside the label: setting it rewrites both, and typed
 * text is read in the same base that the validator was given, then takes the same path.
 */
#include "zkx/widgets/int32_with_unit_ctrl.h"

#include "zk/format/value_format.h"
#include "zk/input/typed_number.h"
#include "zk/format/number_parsing.h"

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(Int32WithUnitCtrl, TextWithUnitCtrl);

// The text is only shown, not read: the kept number is 0 until SetValue runs.
Int32WithUnitCtrl::Int32WithUnitCtrl(wxWindow* parent, wxWindowID, const wxString& text, const wxString& unit,
                                     const zk::PropertyMap& properties, const wxPoint& pos, const wxSize&, long,
                                     const wxString& name)
    : TextWithUnitCtrl(parent, kId, text, unit, properties, pos, wxDefaultSize, wxTE_PROCESS_ENTER, name)
{
}

bool Int32WithUnitCtrl::IsHex() const
{
    return properties_.GetBool(L"display int as hex", false);
}

int32_t Int32WithUnitCtrl::Minimum() const
{
    return properties_.GetLong(L"minvalue", INT32_MIN);
}

wxString Int32WithUnitCtrl::Format(int32_t value) const
{
    // Sign-extended: -1 shows sixteen F digits, which read back as -1.
    if (IsHex())
        return zk::FormatHex64(static_cast<uint64_t>(int64_t{value}), properties_.GetLong(L"prec", -1), L"", L"h");
    return zk::FormatInt64(value);
}

void Int32WithUnitCtrl::SetValue(int32_t value)
{
    SetLabel(Format(value));
    value_ = value;
}

// Base and limits are set anew on each call, so the validator follows the current properties. It
// is a member and lives only as long as the control.
TextValidator* Int32WithUnitCtrl::GetTextValidator()
{
    validator_.SetHexText(IsHex());
    validator_.SetLimits(Minimum(), properties_.GetLong(L"maxvalue", INT32_MAX));
    // Without this check the fallback 0 would be set as a tolerable value.
    if (properties_.Contains(L"value_tolerable"))
        validator_.SetTolerableValue(properties_.GetLong(L"value_tolerable", 0));
    return &validator_;
}

wxString Int32WithUnitCtrl::GetHelpText() const
{
    return HelpTextWithHint(zk::FormatLongLimitsHint(Minimum(), properties_.GetLong(L"maxvalue", INT32_MAX),
                                                     properties_.GetLong(L"value_tolerable", Minimum()),
                                                     GetUnitDisplayText().ToStdWstring()));
}

wxString Int32WithUnitCtrl::GetValueText() const
{
    return Format(value_);
}

bool Int32WithUnitCtrl::SetValueFromText(const wxString& text)
{
    int32_t value = 0;
    const std::wstring typed = text.ToStdWstring();
    // Read as the validator judged it: the C base rules, or the shown hexadecimal.
    const bool read = IsHex() ? zk::ReadHexFieldText(typed, value) : zk::ParseWholeLong(typed, 0, value);
    // False means unreadable text or no change: with 16 kept, typing "0x10" in decimal mode
    // answers false and leaves the label as it is.
    if (!read || value == value_)
        return false;
    SetValue(value);
    return true;
}

} // namespace zkx
