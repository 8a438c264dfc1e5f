#pragma once

#include "feature_base/items/control_item.h"

namespace zkx {
class XYGraphControl;
}

// The base of the graph items: an XY plot that fills the item, with the
// pens, frame and background the attributes give.
class ControlItemWithGraph : public ControlItem {
public:
    // Position and size come from "x", "y", "width" and "height" when given.
    ControlItemWithGraph(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void ApplyLayout(double scale, int originX, int originY) override;

    zkx::XYGraphControl* GetGraph() const { return graph_; }

protected:
    // Takes the plot, made as the item's child at (0, 0) in its size, and
    // gives it "color1" to "color4", "width1" to "width4", "bordercolor"
    // and the item's background.
    void AdoptGraph(zkx::XYGraphControl* graph);
    long GraphStyle() const;
    // The context menu with the one check item "&Pause", checked while
    // paused; its command comes back to the item.
    void ShowPauseMenu(int pauseId, bool paused);
    // Repaints the plot with its background.
    void RepaintGraph();

    zkx::XYGraphControl* graph_ = nullptr;
};
