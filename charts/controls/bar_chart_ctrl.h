/*
 * Joins a BarChart to the window code of ChartCtrl, whose paint, size and mouse handlers reach the
 * chart through GetChart.
 */
#pragma once

#include "charts/controls/chart_ctrl.h"
#include "charts/core/bar_chart.h"

namespace charts {

class BarChartCtrl : public ChartCtrl {
public:
    BarChartCtrl(wxWindow* parent, wxWindowID id, const std::shared_ptr<ChartsCategoricalData>& data,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    BarChartCtrl(wxWindow* parent, wxWindowID id, const std::shared_ptr<ChartsCategoricalData>& data,
                 std::shared_ptr<const BarChartOptions> options, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    Chart& GetChart() override { return chart_; }
    // The same object as GetChart with its own type, so callers need no cast. The reference lives
    // as long as the control.
    BarChart& GetBarChart() { return chart_; }

private:
    BarChart chart_;
};

} // namespace charts
