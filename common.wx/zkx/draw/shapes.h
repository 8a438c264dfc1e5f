#pragma once

// Shapes that panels, graphs and oscilloscope views paint alike. Each gives
// the context's pen and brush back as it found them.

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;
class wxPen;

namespace zkx {

// Grows r by the amounts on each side (shrinks for negative ones); no clamping.
void InflateRect(wxRect& r, int left, int top, int right, int bottom);
void DeflateRect(wxRect& r, int left, int top, int right, int bottom);

// A raised frame: highlight along the left and top edges (w + 1 wide),
// shadow along the bottom and right ones (w wide).
void Draw3DFrame(wxDC& dc, const wxRect& r, int width);

// The oscilloscope grid: ten main divisions each way in the main pen, each
// split by sub-division lines in the sub pen on larger rectangles.
void DrawGrid(wxDC& dc, const wxRect& r, const wxPen& mainPen, const wxPen& subPen);

// A small "+" centred on the point, in the current pen.
void DrawCrossMarker(wxDC& dc, const wxPoint& at);

// The ground symbol filling r in the current pen; answers the top of its
// stem, where the caller attaches a wire.
wxPoint DrawGroundMarker(wxDC& dc, const wxRect& r);

// A frame in the current pen and inside it the part from start to start +
// length (fractions of the inner width) in the current brush; a range that
// reaches past an end gets a marker of the marker colour there. True when
// the range lies wholly inside (no marker).
bool DrawRangeBar(wxDC& dc, const wxRect& r, const wxColour& markerColour, double length, double start);

} // namespace zkx
