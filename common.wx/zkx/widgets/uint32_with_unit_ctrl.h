#pragma once

// An unsigned 32-bit value with unit. "minvalue", "maxvalue" and
// "value_tolerable" bound it, all read unsigned. Typed text reads as C reads
// it (decimal, "0x" hexadecimal, "0" octal), no sign; "display int as hex"
// with "prec" digits makes editing start from "00FFh", and then typed text
// is hexadecimal as that ("1A", "0x1A", "1Ah"). Either way the validator
// judges the text as it is then read.

#include "zkx/widgets/text_validator.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include <cstdint>

namespace zkx {

class UInt32WithUnitCtrl : public TextWithUnitCtrl {
public:
    static constexpr int kId = 6054;

    UInt32WithUnitCtrl() = default;
    UInt32WithUnitCtrl(wxWindow* parent, const wxString& text, const wxString& unit,
                       const zk::PropertyMap& properties, const wxSize& size = wxDefaultSize,
                       const wxString& name = "text");

    uint32_t GetValue() const { return value_; }
    // Shown in decimal.
    void SetValue(uint32_t value);

    TextValidator* GetTextValidator() override;
    wxString GetHelpText() const override;
    wxString GetValueText() const override;
    bool SetValueFromText(const wxString& text) override;

private:
    bool IsHex() const;

    uint32_t value_ = 0;
    TextValidatorUnsignedInt validator_{0, UINT32_MAX};

    wxDECLARE_DYNAMIC_CLASS(UInt32WithUnitCtrl);
};

} // namespace zkx
