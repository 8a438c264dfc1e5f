/*
 * Keeps a pie chart window in step with its data and its legend. The control registers as an
 * observer of the data, hands new slices to the chart and repaints. Its minimum size is the pie's
 * own, widened by the measured legend while that is shown.
 */
#include "charts/controls/pie_chart_ctrl.h"

#include "charts/controls/graphics_canvas.h"

#include <wx/graphics.h>

#include <algorithm>
#include <memory>

namespace charts {

PieChartCtrl::PieChartCtrl(wxWindow* parent, wxWindowID id, std::shared_ptr<PieChartData> data, const wxPoint& pos,
                           const wxSize& size, long style)
    : PieChartCtrl(parent, id, data, ChartsGlobalTheme()->PieChartOptions(), pos, size, style)
{
    SetMinSize(wxSize(100, 100));
    // Kept without the legend's share, so that hiding the legend can restore it.
    pieMinSize_ = GetMinSize();
}

PieChartCtrl::PieChartCtrl(wxWindow* parent, wxWindowID id, std::shared_ptr<PieChartData> data,
                           std::shared_ptr<const RoundChartOptions> options, const wxPoint& pos, const wxSize& size,
                           long style)
    : ChartCtrl(parent, id, pos, size, style), chart_(data, std::move(options), {size.GetWidth(), size.GetHeight()})
{
    // The data is given this control's address, so the destructor has to take it back.
    data->AddObserver(this);
}

PieChartCtrl::~PieChartCtrl()
{
    // chart_ is still alive in the destructor body and can name the data.
    chart_.GetData()->RemoveObserver(this);
}

void PieChartCtrl::OnValueChanged(const ChartSliceMap& slices)
{
    chart_.OnDataChanged(slices);
    // The entries are measured from the chart, so it must have the new slices first.
    if (chart_.IsLegendShown())
        FitMinSizeToLegend();
    Refresh();
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

void PieChartCtrl::ShowLegend(bool show)
{
    // Showing twice must stop here: the second call would save the already widened size as the
    // pie's own.
    if (show == chart_.IsLegendShown())
        return;
    if (show)
        pieMinSize_ = GetMinSize();
    chart_.ShowLegend(show);
    if (show)
        FitMinSizeToLegend();
    else
        SetMinSize(pieMinSize_);
    Refresh();
}

void PieChartCtrl::FitMinSizeToLegend()
{
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    if (!gc)
        return;
    GraphicsCanvas canvas(*gc);
    const ChartsSize legend = MeasurePieLegend(canvas, chart_.LegendEntries());
    // A pie minimum of 100 x 100 and a legend of 80 x 140 give 180 x 140. An unset width of -1
    // counts as 0.
    SetMinSize(wxSize(std::max(pieMinSize_.x, 0) + legend.width, std::max(pieMinSize_.y, legend.height)));
}

} // namespace charts
