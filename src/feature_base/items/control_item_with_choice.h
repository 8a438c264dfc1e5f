#pragma once

#include "feature_base/items/control_item_value_row.h"

namespace zkx {
class ChoiceCtrl;
}

// An enumerated value chosen from the parameter's value table, written as
// soon as the user confirms a choice.
class ControlItemWithChoice : public ControlItemValueRow {
public:
    static constexpr int kWriteResultId = 6054;

    ControlItemWithChoice(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // The choice's integer as a double; null without a choice.
    zk::VariantValue GetValue() const override;
    void SetValue(const zk::VariantValue& value) override;
    wxString GetValueText() const override;

    zkx::ChoiceCtrl* GetChoice() const { return choice_; }
    void UpdateFromDocument() override;

private:
    void OnChoice(wxCommandEvent& event);

    zkx::ChoiceCtrl* choice_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemWithChoice);
};
