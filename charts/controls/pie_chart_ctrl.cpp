#include "charts/controls/pie_chart_ctrl.h"

namespace charts {

PieChartCtrl::PieChartCtrl(wxWindow* parent, wxWindowID id, std::shared_ptr<PieChartData> data, const wxPoint& pos,
                           const wxSize& size, long style)
    : PieChartCtrl(parent, id, data, ChartsGlobalTheme()->PieChartOptions(), pos, size, style)
{
    SetMinSize(wxSize(100, 100));
}

PieChartCtrl::PieChartCtrl(wxWindow* parent, wxWindowID id, std::shared_ptr<PieChartData> data,
                           std::shared_ptr<const RoundChartOptions> options, const wxPoint& pos, const wxSize& size,
                           long style)
    : ChartCtrl(parent, id, pos, size, style), chart_(data, std::move(options), {size.GetWidth(), size.GetHeight()})
{
    data->AddObserver(this);
}

PieChartCtrl::~PieChartCtrl()
{
    chart_.GetData()->RemoveObserver(this);
}

void PieChartCtrl::OnValueChanged(const ChartSliceMap& slices)
{
    chart_.OnDataChanged(slices);
    Refresh();
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

} // namespace charts
