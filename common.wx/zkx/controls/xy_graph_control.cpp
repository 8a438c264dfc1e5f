/*
 * Stores points, range and pen per curve and paints them in one pass. Setters and AddPoint reach a
 * curve through Curve(), which makes a wrong index a no-op, and leave the repaint to the caller; a
 * size change asks for one itself. OnPaint hands a buffered DC to Draw, which lays down background
 * and frame, then the grid, then the curves clipped to the plot, with PolygonEvaluator turning
 * points into pixel polylines.
 */
#include "zkx/controls/xy_graph_control.h"

#include "zkx/controls/draw_helpers.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(XYGraphControl, wxWindow);

wxBEGIN_EVENT_TABLE(XYGraphControl, wxWindow)
    EVT_ERASE_BACKGROUND(XYGraphControl::OnEraseBackground)
    EVT_PAINT(XYGraphControl::OnPaint)
    EVT_SIZE(XYGraphControl::OnSize)
wxEND_EVENT_TABLE()

XYGraphControl::XYGraphControl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, text, pos, size, style, name);
}

// The id is ignored and the window gets an automatic one. Without a parent nothing is created and
// the answer is false.
bool XYGraphControl::Create(wxWindow* parent, wxWindowID, const wxString& text, const wxPoint& pos,
                            const wxSize& size, long style, const wxString& name)
{
    if (parent == nullptr)
        return false;
    transparent_ = (style & wxTRANSPARENT_WINDOW) != 0;
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool created = wxWindow::Create(parent, wxID_ANY, pos, size, style, name);
    SetLabel(text);
    return created;
}

XYGraphCurve* XYGraphControl::Curve(int index)
{
    return index >= 0 && index < kCurveCount ? &curves_[index] : nullptr;
}

void XYGraphControl::ClearCurves()
{
    for (XYGraphCurve& curve : curves_)
        curve.points.Clear();
}

void XYGraphControl::SetMaxPoints(int count)
{
    // Clamped as a 64-bit value before the cast, so -5 becomes 0 and not a huge unsigned number.
    // All curves get the same capacity, which Draw relies on.
    const auto capacity = static_cast<uint32_t>(std::clamp<int64_t>(count, 0, zk::PolygonEvaluator::kMaxCapacity));
    for (XYGraphCurve& curve : curves_)
        curve.points.SetMaxCount(capacity);
}

void XYGraphControl::SetCurveRange(int index, double xMinimum, double yMinimum, double xMaximum, double yMaximum)
{
    if (XYGraphCurve* curve = Curve(index))
        curve->range = zk::CurveRange{xMinimum, xMaximum, yMinimum, yMaximum};
}

void XYGraphControl::SetCurveXRange(int index, double xMinimum, double xMaximum)
{
    if (XYGraphCurve* curve = Curve(index)) {
        curve->range.xMinimum = xMinimum;
        curve->range.xMaximum = xMaximum;
    }
}

void XYGraphControl::SetCurveYRange(int index, double yMinimum, double yMaximum)
{
    if (XYGraphCurve* curve = Curve(index)) {
        curve->range.yMinimum = yMinimum;
        curve->range.yMaximum = yMaximum;
    }
}

void XYGraphControl::SetCurveColour(int index, const wxColour& colour)
{
    if (XYGraphCurve* curve = Curve(index))
        curve->colour = colour;
}

void XYGraphControl::SetCurveWidth(int index, int width)
{
    if (XYGraphCurve* curve = Curve(index))
        curve->width = width;
}

void XYGraphControl::AddPoint(int index, double x, double y)
{
    if (XYGraphCurve* curve = Curve(index))
        curve->points.Append(x, y);
}

wxRect XYGraphControl::Draw(wxDC& dc)
{
    const wxRect client(wxPoint(0, 0), GetClientSize());
    dc.SetFont(GetFont());
    dc.SetPen(wxPen(borderColour_));
    if (transparent_) {
        PaintParentBackground(this, dc);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
    } else {
        dc.SetBrush(wxBrush(GetBackgroundColour()));
    }
    dc.DrawRectangle(client);

    wxRect plot = client;
    // A client of 211 x 111 leaves a plot of 201 x 101 at (5, 5). A client of 10 pixels or less in
    // one direction leaves no plot, which is caught below before any clipping is set.
    plot.Inflate(-5, -5);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Zero or less means no grid; the test must come before the casts, where -1 would turn into a
    // huge count.
    if (gridDivisions_ > 0) {
        dc.SetPen(wxPen(gridColour_));
        DrawGridLines(dc, plot, static_cast<unsigned>(gridDivisions_), static_cast<unsigned>(gridDivisions_));
    }
    if (plot.width <= 0 || plot.height <= 0)
        return plot;
    dc.SetClippingRegion(plot);
    // One evaluator serves all curves in turn. Curve 0 can speak for the others because
    // SetMaxPoints sets every capacity alike.
    zk::PolygonEvaluator evaluator(curves_[0].points.GetMaxCount());
    evaluator.SetPlot(ToZkRect(plot));
    for (const XYGraphCurve& curve : curves_) {
        evaluator.SetCurve(curve.range);
        if (!curve.points.ForEach(evaluator) || evaluator.GetPointCount() < 1)
            continue;
        dc.SetPen(wxPen(curve.colour, curve.width));
        for (const auto& line : evaluator.GetPolylines()) {
            std::vector<wxPoint> points;
            points.reserve(line.size());
            for (const zk::Point& p : line)
                points.emplace_back(p.x, p.y);
            dc.DrawLines(static_cast<int>(points.size()), points.data());
        }
        zk::Point last;
        if (showEndMarker_ && evaluator.GetLastPoint(last)) {
            // DrawLine leaves out its end pixel, so +6 reaches 5 pixels right and matches the -5
            // on the left. The cross uses the pen of its curve.
            dc.DrawLine(last.x - 5, last.y, last.x + 6, last.y);
            dc.DrawLine(last.x, last.y - 5, last.x, last.y + 6);
        }
    }
    dc.DestroyClippingRegion();
    return plot;
}

void XYGraphControl::OnPaint(wxPaintEvent&)
{
    // The DC is made even for an empty client area, since a paint handler has to create one to
    // have the paint request count as served.
    wxAutoBufferedPaintDC dc(this);
    if (GetClientSize().x >= 1 && GetClientSize().y >= 1)
        Draw(dc);
}

void XYGraphControl::OnSize(wxSizeEvent& event)
{
    // The plot scales with the window, so all of it is redrawn and not just the newly exposed
    // strip.
    Refresh();
    event.Skip();
}

// Swallows the event without Skip: Draw covers the whole client area, and erasing first would only
// flicker.
void XYGraphControl::OnEraseBackground(wxEraseEvent&) {}

} // namespace zkx
