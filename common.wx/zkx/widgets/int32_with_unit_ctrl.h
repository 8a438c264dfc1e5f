#pragma once

// A signed 32-bit value with unit. "minvalue", "maxvalue" and
// "value_tolerable" bound it. Typed text reads as C reads it (decimal, "0x"
// hexadecimal, "0" octal); with "display int as hex" the value is shown,
// edited and read back in hexadecimal with "prec" digits ("001Ah"). Either
// way the validator judges the text as it is then read.

#include "zkx/widgets/text_validator.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include <cstdint>

namespace zkx {

class Int32WithUnitCtrl : public TextWithUnitCtrl {
public:
    static constexpr int kId = 6052;

    Int32WithUnitCtrl() = default;
    // Always the id kId, the best size and Enter as a key, whatever is passed.
    Int32WithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                      const zk::PropertyMap& properties, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");

    int32_t GetValue() const { return value_; }
    void SetValue(int32_t value);

    TextValidator* GetTextValidator() override;
    wxString GetHelpText() const override;
    wxString GetValueText() const override;
    bool SetValueFromText(const wxString& text) override;

private:
    bool IsHex() const;
    wxString Format(int32_t value) const;
    int32_t Minimum() const;

    int32_t value_ = 0;
    TextValidatorInt validator_;

    wxDECLARE_DYNAMIC_CLASS(Int32WithUnitCtrl);
};

} // namespace zkx
