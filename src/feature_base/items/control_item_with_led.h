#pragma once

#include "feature_base/items/control_item.h"

class wxButton;
class wxStaticText;
namespace zkx {
class CheckBox;
class awxLed;
} // namespace zkx

// A bool parameter as a green LED with a "!" while the value is changed
// but not written; an on/off button inverts it when the user may write it,
// and a box switches its "manual override" when it has one.
class ControlItemWithLed : public ControlItem {
public:
    static constexpr int kValueChangedId = 6050;
    static constexpr int kWriteResultId = 6051;
    static constexpr int kManualOverrideId = 6052;
    static constexpr int kToggleId = 6053;

    ControlItemWithLed(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return checkBox_ != nullptr || button_ != nullptr; }
    // The LED's state, 0 off, 1 on, 2 blinking.
    zk::VariantValue GetValue() const override;
    void SetValue(const zk::VariantValue& value) override;

    zkx::awxLed* GetLed() const { return led_; }
    wxButton* GetButton() const { return button_; }
    zkx::CheckBox* GetCheckBox() const { return checkBox_; }
    wxString GetModifiedMark() const;
    void UpdateFromDocument();

protected:
    wxSize DoGetBestSize() const override;

private:
    // The side bar's form puts the number or the check box before the
    // caption and gives the button the rest of the bar.
    void ArrangeControls(bool sideBar, const wxString& number);
    void BindControlEvents();
    void Toggle();
    void SwitchManualOverride();

    wxString caption_;
    wxStaticText* numberText_ = nullptr;
    wxStaticText* captionText_ = nullptr;
    wxStaticText* modifiedMark_ = nullptr;
    zkx::CheckBox* checkBox_ = nullptr;
    zkx::awxLed* led_ = nullptr;
    wxButton* button_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemWithLed);
};
