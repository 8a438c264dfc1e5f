/*
 * Turns window events into calls on the chart that the derived class supplies through GetChart.
 * Size and mouse handlers change the chart's state and ask for a repaint; the drawing itself
 * happens in PaintChart, which the paint handler runs on a buffered device context.
 */
#include "charts/controls/chart_ctrl.h"

#include "charts/controls/graphics_canvas.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

namespace charts {

namespace {

// A chart paints its whole area: no theme border unless one is asked for.
long WithBorder(long style)
{
    // Style 0 becomes wxBORDER_NONE, while wxBORDER_SIMPLE stays as given.
    return (style & wxBORDER_MASK) ? style : style | wxBORDER_NONE;
}

} // namespace

ChartCtrl::ChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxControl(parent, id, pos, size, WithBorder(style), wxDefaultValidator, "control")
{
    // wxAutoBufferedPaintDC requires this style; it also stops a separate background erase, which
    // would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &ChartCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &ChartCtrl::OnSize, this);
    Bind(wxEVT_MOTION, &ChartCtrl::OnMouseMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &ChartCtrl::OnMouseLeave, this);
}

void PaintChart(wxDC& dc, const wxColour& background, Chart& chart)
{
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    // Without a graphics context the cleared background is all that shows.
    if (!gc)
        return;
    GraphicsCanvas canvas(*gc);
    chart.Draw(canvas);
}

void ChartCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintChart(dc, GetBackgroundColour(), GetChart());
}

void ChartCtrl::OnSize(wxSizeEvent& event)
{
    Chart& chart = GetChart();
    // With resizing off the chart keeps its size whatever the window does.
    if (!chart.GetGeneralSettings().resize)
        return;
    chart.SetSize({event.GetSize().GetWidth(), event.GetSize().GetHeight()});
    Refresh();
}

void ChartCtrl::OnMouseMotion(wxMouseEvent& event)
{
    Chart& chart = GetChart();
    if (!chart.GetGeneralSettings().showTooltips)
        return;
    if (chart.UpdateActiveElements({event.GetX(), event.GetY()}))
        Refresh();
}

void ChartCtrl::OnMouseLeave(wxMouseEvent& event)
{
    if (GetChart().ClearActiveElements())
        Refresh();
    // Skipping lets further handlers of the leave event run.
    event.Skip();
}

} // namespace charts
