#pragma once

// Drawing helpers of the self-drawn controls: the focus cue and a saved
// drawing state to return to after painting with other tools.

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

namespace zkx {

// A dotted one-pixel frame just inside the rectangle, in the text colour;
// the context's pen and brush are left as they were.
void DrawFocusRectangle(wxDC& dc, const wxRect& rect);

struct DCState {
    wxPen pen;
    wxBrush brush;
    wxBrush background;
    wxFont font;
    wxColour textForeground;
    wxColour textBackground;
    int backgroundMode = wxBRUSHSTYLE_TRANSPARENT;
    wxRasterOperationMode logicalFunction = wxCOPY;
};

DCState SaveDCState(const wxDC& dc);
void RestoreDCState(wxDC& dc, const DCState& state);

} // namespace zkx
