/*
 * Builds a bar chart window in two steps: the shorter constructor adds the global theme's options,
 * and the longer one creates the window and the chart drawn in it.
 */
#include "charts/controls/bar_chart_ctrl.h"

namespace charts {

BarChartCtrl::BarChartCtrl(wxWindow* parent, wxWindowID id, const std::shared_ptr<ChartsCategoricalData>& data,
                           const wxPoint& pos, const wxSize& size, long style)
    : BarChartCtrl(parent, id, data, ChartsGlobalTheme()->BarChartOptions(), pos, size, style)
{
}

// wxDefaultSize reaches the chart as -1 by -1; a size event replaces it if the options allow
// resizing.
BarChartCtrl::BarChartCtrl(wxWindow* parent, wxWindowID id, const std::shared_ptr<ChartsCategoricalData>& data,
                           std::shared_ptr<const BarChartOptions> options, const wxPoint& pos, const wxSize& size,
                           long style)
    : ChartCtrl(parent, id, pos, size, style), chart_(data, std::move(options), {size.GetWidth(), size.GetHeight()})
{
}

} // namespace charts
