#pragma once

// A double with unit: "minvalue", "maxvalue", "value_tolerable",
// "epsilon_rel" and "epsilon_abs" bound what may be typed, "prec" the
// decimals shown (automatic when absent), "helptext" what editing explains.

#include "zkx/widgets/text_validator.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include <limits>

namespace zkx {

class DoubleWithUnitCtrl : public TextWithUnitCtrl {
public:
    DoubleWithUnitCtrl() = default;
    DoubleWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                       const zk::PropertyMap& properties, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");

    // Not a number until a value was set or typed.
    double GetValue() const { return value_; }
    void SetValue(double value);

    TextValidator* GetTextValidator() override;
    wxString GetHelpText() const override;
    // Empty while there is no value; always the automatic precision.
    wxString GetValueText() const override;
    // Read as the validator reads it: "." or "," as the one decimal separator,
    // in every locale. A value equal within the tolerances is no change.
    bool SetValueFromText(const wxString& text) override;

private:
    double Minimum() const;
    double RelEpsilon() const;
    double AbsEpsilon() const;

    double value_ = std::numeric_limits<double>::quiet_NaN();
    TextValidatorDouble validator_;

    wxDECLARE_DYNAMIC_CLASS(DoubleWithUnitCtrl);
};

} // namespace zkx
