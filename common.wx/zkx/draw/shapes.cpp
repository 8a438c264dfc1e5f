/*
 * Paints shapes whose geometry comes mostly from the zk functions, converting between wxRect and
 * zk::Rect on the way. Functions that change the context's tools hold a PenAndBrushKeeper, which
 * restores them on return. The two marker functions just draw lines in the current pen and need
 * none.
 */
#include "zkx/draw/shapes.h"

#include "zk/draw/draw_geometry.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>

namespace zkx {
namespace {

void DrawZkLine(wxDC& dc, const zk::Line& line)
{
    dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
}

// Puts the context's pen and brush back when it goes out of scope.
class PenAndBrushKeeper {
public:
    explicit PenAndBrushKeeper(wxDC& dc) : dc_(dc), pen_(dc.GetPen()), brush_(dc.GetBrush()) {}
    // A copy would restore the tools a second time, at the end of its own scope.
    PenAndBrushKeeper(const PenAndBrushKeeper&) = delete;
    PenAndBrushKeeper& operator=(const PenAndBrushKeeper&) = delete;
    ~PenAndBrushKeeper()
    {
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }

    const wxBrush& Brush() const { return brush_; }

private:
    wxDC& dc_;
    const wxPen pen_;
    const wxBrush brush_;
};

} // namespace

void InflateRect(wxRect& r, int left, int top, int right, int bottom)
{
    zk::Rect rect = ToZkRect(r);
    zk::InflateRect(rect, left, top, right, bottom);
    r = ToWxRect(rect);
}

void DeflateRect(wxRect& r, int left, int top, int right, int bottom)
{
    InflateRect(r, -left, -top, -right, -bottom);
}

void Draw3DFrame(wxDC& dc, const wxRect& r, int width)
{
    const PenAndBrushKeeper keeper(dc);
    // The last pixel inside the rectangle: x 10 with width 100 ends at 109.
    const int x1 = r.x + r.width - 1;
    const int y1 = r.y + r.height - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT), width + 1));
    dc.DrawLine(r.x, y1, r.x, r.y);
    dc.DrawLine(r.x, r.y, x1, r.y);
    // Drawn after the highlight, so the shadow wins at the corners where both meet.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), width));
    dc.DrawLine(r.x, y1, x1, y1);
    dc.DrawLine(x1, y1, x1, r.y);
}

void DrawGrid(wxDC& dc, const wxRect& r, const wxPen& mainPen, const wxPen& subPen)
{
    const PenAndBrushKeeper keeper(dc);
    for (const zk::GridLine& line : zk::GridLines(ToZkRect(r))) {
        dc.SetPen(line.main ? mainPen : subPen);
        DrawZkLine(dc, line.line);
    }
}

void DrawCrossMarker(wxDC& dc, const wxPoint& at)
{
    for (const zk::Line& line : zk::CrossMarkerLines({at.x, at.y}))
        DrawZkLine(dc, line);
}

wxPoint DrawGroundMarker(wxDC& dc, const wxRect& r)
{
    const zk::GroundMarker marker = zk::GroundMarkerLines(ToZkRect(r));
    for (const zk::Line& line : marker.lines)
        DrawZkLine(dc, line);
    return wxPoint(marker.connection.x, marker.connection.y);
}

bool DrawRangeBar(wxDC& dc, const wxRect& r, const wxColour& markerColour, double length, double start)
{
    const PenAndBrushKeeper keeper(dc);
    // Keeps the frame an outline, with the background showing through. The caller's pen is still
    // set and draws it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(r);
    const zk::RangeBar bar = zk::LayOutRangeBar(ToZkRect(r), length, start);
    // Without an outline, the fills cover just the rectangles that were laid out.
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (bar.bar) {
        // The context's own brush was replaced above, so the caller's comes from the keeper.
        dc.SetBrush(keeper.Brush());
        dc.DrawRectangle(ToWxRect(*bar.bar));
    }
    // Markers are painted after the bar because they can overlap its end.
    dc.SetBrush(wxBrush(markerColour));
    for (const auto& marker : {bar.leftMarker, bar.rightMarker}) {
        if (marker)
            dc.DrawRectangle(ToWxRect(*marker));
    }
    return bar.InRange();
}

} // namespace zkx
