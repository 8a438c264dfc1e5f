#pragma once

#include "feature_base/items/control_item_with_graph.h"
#include "zk/rpn/rpn_calculator.h"

#include <array>

// Type "XYGraph": up to four characteristic curves y = f(x) over a fixed x
// interval, each a formula whose variables are parameters of the document;
// a change of any of them draws the curves again.
class ControlItemXYGraph : public ControlItemWithGraph {
public:
    static constexpr int kRecomputeId = 6001;

    ControlItemXYGraph(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    void Recompute();
    double GetYMaximum() const { return yMaximum_; }

private:
    std::array<zk::RPNCalculator, 4> formulas_;
    double xMaximum_ = 1.0;
    double xMinimum_ = 0.0;
    double yMaximum_ = 1.0;
    double yMinimum_ = 0.0;
    uint32_t samples_ = 256;
    zkx::NativeID yMaximumId_ = 0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemXYGraph);
};
