#pragma once

#include "feature_base/items/control_item.h"
#include "panels/model/value_items/bar_graph_item_rules.h"

#include <optional>

namespace zkx {
class BarGraphControl;
}

// A bar whose length is one parameter's value against a second parameter,
// its maximum, with the value and unit written on it. It writes nothing.
class ControlItemBarGraph : public ControlItem {
public:
    static constexpr int kValueChangedId = 6001;
    static constexpr int kWriteResultId = 6002;

    ControlItemBarGraph(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void ApplyLayout(double scale, int originX, int originY) override;
    wxString GetValueText() const override;

    zkx::BarGraphControl* GetBarGraph() const { return bar_; }
    // The bar's length in ten-thousandths of full, as last set.
    uint32_t GetFill() const { return fill_; }

private:
    void UpdateBar();
    void OnWriteResult(wxCommandEvent& event);

    zkx::BarGraphControl* bar_ = nullptr;
    zkx::NativeID maximumId_ = 0;
    int basePointSize_ = 0;
    uint32_t fill_ = 0;
    wxString text_;
    // What the bar was last given; none before the first update.
    std::optional<panels::BarGraphInputs> shown_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemBarGraph);
};
