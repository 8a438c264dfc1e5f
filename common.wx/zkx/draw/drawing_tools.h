#pragma once

// Drawing tools from colours that may be unset, and colours packed into the
// integers that settings and property maps store.

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

#include <cstdint>

namespace zkx {

// A solid brush of the colour; the transparent brush for an unset colour,
// so that nothing is painted.
wxBrush MakeBrush(const wxColour& colour);
// A pen of the colour, width and style; the transparent pen for an unset colour.
wxPen MakePen(const wxColour& colour, int width = 1, wxPenStyle style = wxPENSTYLE_SOLID);

// 0xAARRGGBB; an unset colour packs as 0, fully transparent black.
std::uint32_t ColourToInt(const wxColour& colour);
wxColour ColourFromInt(std::uint32_t packed);

} // namespace zkx
