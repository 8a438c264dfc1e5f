#pragma once

#include "charts/controls/chart_ctrl.h"
#include "charts/core/pie_chart.h"

namespace charts {

// Observes its data: replaced slices show at once. It leaves the data's
// observers when destroyed.
class PieChartCtrl : public ChartCtrl, public ChartValueObserver<ChartSliceMap> {
public:
    // With the theme's pie options; never smaller than 100 x 100.
    PieChartCtrl(wxWindow* parent, wxWindowID id, std::shared_ptr<PieChartData> data,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    PieChartCtrl(wxWindow* parent, wxWindowID id, std::shared_ptr<PieChartData> data,
                 std::shared_ptr<const RoundChartOptions> options, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~PieChartCtrl() override;

    Chart& GetChart() override { return chart_; }
    PieChart& GetPieChart() { return chart_; }

    void OnValueChanged(const ChartSliceMap& slices) override;

    // A legend right of the pie names each slice in its colour; the window
    // then needs the legend's room beside the pie's least size.
    void ShowLegend(bool show);

private:
    void FitMinSizeToLegend();

    PieChart chart_;
    wxSize pieMinSize_;
};

} // namespace charts
