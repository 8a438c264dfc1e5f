#pragma once

#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_writes.h"

class wxStaticText;
class wxToggleButton;
namespace zkx {
class CheckBox;
}

// Starts and stops the drive from the PC with a pair of toggle buttons, and
// switches PC control on and off with its "Enable" box ("manual override").
// Start and stop reach the drive only while the box is ticked; otherwise
// they change the value locally and the caption marks it as not written.
class ControlItemPCOnOff : public ControlItem {
public:
    static constexpr int kValueChangedId = 6050;
    static constexpr int kWriteResultId = 6051;
    static constexpr int kEnableId = 6052;
    static constexpr int kStartId = 6053;
    static constexpr int kStopId = 6054;

    ControlItemPCOnOff(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // 1 when start is pressed, plus 2 when stop is.
    zk::VariantValue GetValue() const override;
    // It shows what the document holds and never asks the drive.
    void RequestValue() override {}

    zkx::CheckBox* GetCheckBox() const { return checkBox_; }
    wxToggleButton* GetStartButton() const { return start_; }
    wxToggleButton* GetStopButton() const { return stop_; }
    wxString GetModifiedMark() const;
    void SetButtons(bool on);
    void UpdateFromDocument();

protected:
    wxSize DoGetBestSize() const override;

private:
    void Switch(bool on);
    void SwitchEnable();
    void ShowWriteError(zkx::ParameterError error);
    // A write the document refused shows its error and the document's state.
    void ReportRefusal(const ItemWrite& write);

    wxString caption_;
    wxStaticText* captionText_ = nullptr;
    wxStaticText* modifiedMark_ = nullptr;
    zkx::CheckBox* checkBox_ = nullptr;
    wxToggleButton* start_ = nullptr;
    wxToggleButton* stop_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPCOnOff);
};
