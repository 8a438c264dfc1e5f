#pragma once

#include "feature_base/items/control_item_value_row.h"

#include <wx/timer.h>

namespace zkx {
class TextWithUnitCtrl;
}

// A number or text edited in a field with its unit, limits and popup
// editor, written as soon as the user confirms it; optionally with a box for
// the parameter's "manual override". A drive's value not read for two
// seconds turns grey.
class ControlItemWithEdit : public ControlItemValueRow {
public:
    static constexpr int kWriteResultId = 6053;
    static constexpr int kManualOverrideId = 6054;

    ControlItemWithEdit(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~ControlItemWithEdit() override;

    // By field: a double, a long, or the shown text; null without a field.
    zk::VariantValue GetValue() const override;
    void SetValue(const zk::VariantValue& value) override;
    wxString GetValueText() const override;

    zkx::TextWithUnitCtrl* GetValueControl() const { return field_; }
    zkx::CheckBox* GetCheckBox() const { return checkBox_; }
    bool IsFreshnessTimerRunning() const { return freshness_.IsRunning(); }
    void UpdateFromDocument() override;

private:
    void OnValueEntered(wxCommandEvent& event);

    zkx::TextWithUnitCtrl* field_ = nullptr;
    panels::ValueEditorKind kind_ = panels::ValueEditorKind::kText;
    bool ipv4_ = false;
    wxTimer freshness_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemWithEdit);
};
