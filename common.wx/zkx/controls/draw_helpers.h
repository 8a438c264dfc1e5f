#pragma once

#include "zk/controls/bar_layout.h"
#include "zk/property/geometry.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;
class wxString;
class wxWindow;

namespace zkx {

// Cut a strip of the amount off one side of r and shrink r; an amount of 0
// or less, or beyond r, gives an empty strip and leaves r alone.
wxRect SplitRectLeft(wxRect& r, int amount);
wxRect SplitRectRight(wxRect& r, int amount);
wxRect SplitRectTop(wxRect& r, int amount);
wxRect SplitRectBottom(wxRect& r, int amount);

// rows + 1 horizontal and columns + 1 vertical lines with the current pen,
// evenly over r including its last row and column; a count of 0 draws none
// in that direction.
void DrawGridLines(wxDC& dc, const wxRect& r, unsigned columns, unsigned rows);

// The text's extent in the window's current font, without descent and leading.
wxSize GetTextSize(const wxWindow* window, const wxString& text);

inline wxRect ToWxRect(const zk::Rect& r) { return wxRect(r.x, r.y, r.width, r.height); }
inline zk::Rect ToZkRect(const wxRect& r) { return zk::Rect{r.x, r.y, r.width, r.height}; }
inline wxColour ToWxColour(const zk::Colour& c) { return wxColour(c.red, c.green, c.blue, c.alpha); }
inline zk::Colour ToZkColour(const wxColour& c)
{
    return zk::Colour{c.Red(), c.Green(), c.Blue(), c.Alpha()};
}

// A window that can paint what lies under one of its children, so a child
// that should look see-through can paint it first: GTK shows nothing of the
// parent through a child window where no compositor runs.
class BackgroundPainter {
public:
    virtual ~BackgroundPainter() = default;
    // area is in the parent's client coordinates; dc's origin is area's corner.
    virtual void PaintChildBackground(wxDC& dc, const wxRect& area) = 0;
};

// Paints what the parent shows under the window's client area: the parent's
// drawing where it offers one, else its background colour.
void PaintParentBackground(wxWindow* window, wxDC& dc);

} // namespace zkx
