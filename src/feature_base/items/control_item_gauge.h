#pragma once

#include "feature_base/items/control_item.h"

#include <optional>

namespace zkx {
class CircularMeter;
}

// A round meter with a needle for one parameter. Its scale follows the
// parameter's scale limits or the item's own, and its colours the document's
// link: grey while the drive is not connected. It writes nothing.
class ControlItemGauge : public ControlItem {
public:
    static constexpr int kValueChangedId = 6001;
    static constexpr int kLinkChangedId = 6002;

    // "x", "y", "width" and "height" are taken times "scaling factor".
    ControlItemGauge(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void ApplyLayout(double scale, int originX, int originY) override;

    zkx::CircularMeter* GetMeter() const { return meter_; }
    // How often the meter's properties were built, the first time included.
    int GetBuildCount() const { return builds_; }

private:
    zk::PropertyMap BuildProperties();
    void UpdateValue();
    void RebuildGauge(wxCommandEvent& event);
    void OnValueChanged(wxCommandEvent& event);

    zkx::CircularMeter* meter_ = nullptr;
    int basePointSize_ = 0;
    double scaleLow_ = 0.0;
    double scaleHigh_ = 0.0;
    int builds_ = 0;
    // The value the needle was last sent to; none until the first, and
    // again after a rebuild, which sends it afresh.
    std::optional<double> shownValue_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemGauge);
};
