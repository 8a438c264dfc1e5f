#pragma once

#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_writes.h"
#include "panels/model/value_items/setpoint_range.h"

class wxSlider;
class wxStaticText;
class wxToggleButton;
namespace zkx {
class CheckBox;
class DoubleWithUnitCtrl;
}
namespace panels {
class OneErrorBox;
}

// A setpoint sent from the PC: the "manual override" box, the caption, a
// number field with unit and a slider that skips the forbidden band around
// zero. Every new setpoint is written at once with the send flag, so the
// drive follows the slider while it is dragged. The controller adds start
// and stop, which reach the drive only while the box is ticked; otherwise
// "spc is started" changes here only and the caption marks it as not sent.
class SetpointItemBase : public ControlItem {
public:
    static constexpr int kValueChangedId = 6050;
    static constexpr int kWriteResultId = 6051;
    static constexpr int kOverrideId = 6052;
    static constexpr int kFieldId = 6053;
    static constexpr int kSliderId = 6054;
    static constexpr int kStartId = 6055;
    static constexpr int kStopId = 6056;

    // The items never ask the drive: the document's listener events keep
    // them current.
    void RequestValue() override {}

    void UpdateFromDocument();
    // The one entry for a setpoint from the user: rounded, moved out of the
    // band and written unless the document holds it already.
    void SetSetpoint(double value);
    // Shows a value in the field and on the slider.
    void ShowSetpoint(double value);
    panels::SetpointRange GetRange() const;
    double GetDocumentSetpoint() const { return documentSetpoint_; }

    zkx::CheckBox* GetOverrideBox() const { return overrideBox_; }
    zkx::DoubleWithUnitCtrl* GetField() const { return field_; }
    wxSlider* GetSlider() const { return slider_; }
    wxToggleButton* GetStartButton() const { return start_; }
    wxToggleButton* GetStopButton() const { return stop_; }
    wxString GetModifiedMark() const;

protected:
    SetpointItemBase(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name, bool controller,
                     panels::OneErrorBox& errorBox);

    wxSize DoGetBestSize() const override;
    void SetStarted(bool started);

private:
    void Build(const std::wstring& layout);
    void WriteSetpoint(double value);
    void ShowWriteError(zkx::ParameterError error);
    // A refused write shows its error, then the document's state again,
    // unless the item went while the error box was open.
    void ReportRefusal(const ItemWrite& write, bool reloadAlways);
    void OnOverride();
    void OnStartStop(bool start);
    void OnSliderScroll(wxScrollEvent& event);
    void OnSliderKeyDown(wxKeyEvent& event);

    bool controller_;
    panels::OneErrorBox& errorBox_;
    wxString caption_;
    wxStaticText* captionText_ = nullptr;
    wxStaticText* modifiedMark_ = nullptr;
    zkx::DoubleWithUnitCtrl* field_ = nullptr;
    wxSlider* slider_ = nullptr;
    zkx::CheckBox* overrideBox_ = nullptr;
    wxToggleButton* start_ = nullptr;
    wxToggleButton* stop_ = nullptr;
    double documentSetpoint_ = 0.0;
};

// "CtrlItemPCSetpoint": the setpoint alone.
class ControlItemPCSetpoint : public SetpointItemBase {
public:
    ControlItemPCSetpoint(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // Always the long value 0.
    zk::VariantValue GetValue() const override;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPCSetpoint);
};

// "ItemSetpointController": the setpoint with start and stop.
class ControlItemSetpointController : public SetpointItemBase {
public:
    ControlItemSetpointController(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                  wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                  const wxString& name);

    // 1 when start is pressed, plus 2 when stop is.
    zk::VariantValue GetValue() const override;
    using SetpointItemBase::SetStarted;

    wxDECLARE_ABSTRACT_CLASS(ControlItemSetpointController);
};
