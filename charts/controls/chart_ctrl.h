#pragma once

// The window of a chart: it paints the chart buffered on white, passes size
// changes to it and shows the tooltip of the elements under the mouse.

#include "charts/core/chart.h"

#include <wx/control.h>

namespace charts {

class ChartCtrl : public wxControl {
public:
    ChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    virtual Chart& GetChart() = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
};

// Clears the device context with the background and draws the chart on a
// graphics context over it: the paint handler's work, also for drawing into
// a bitmap.
void PaintChart(wxDC& dc, const wxColour& background, Chart& chart);

} // namespace charts
