/*
 * Turns colours into pens, brushes and packed integers, testing IsOk first so that an unset colour
 * gives a transparent tool or 0.
 */
#include "zkx/draw/drawing_tools.h"

#include "zk/property/geometry.h"
#include "zkx/controls/draw_helpers.h"

namespace zkx {

wxBrush MakeBrush(const wxColour& colour)
{
    return colour.IsOk() ? wxBrush(colour, wxBRUSHSTYLE_SOLID) : *wxTRANSPARENT_BRUSH;
}

wxPen MakePen(const wxColour& colour, int width, wxPenStyle style)
{
    return colour.IsOk() ? wxPen(colour, width, style) : *wxTRANSPARENT_PEN;
}

std::uint32_t ColourToInt(const wxColour& colour)
{
    return colour.IsOk() ? zk::ColourToArgb(ToZkColour(colour)) : 0;
}

// Packed 0 comes back as transparent black, not as an unset colour.
wxColour ColourFromInt(std::uint32_t packed)
{
    return ToWxColour(zk::ColourFromArgb(packed));
}

} // namespace zkx
