/*
 * Carries out the chart core's drawing calls on a wxGraphicsContext. Colours, pens, fonts and
 * paths are translated from the core's records to wx objects at each call, and only fonts are kept
 * between calls. Shapes, lines and texts with non-finite coordinates are dropped before they reach
 * the context.
 */
#include "charts/controls/graphics_canvas.h"

#include <cmath>
#include <map>
#include <tuple>

namespace charts {

// The core has its own copies of these wx constants, and the functions below cast them straight to
// wx enums. A value that differed would pick a wrong style unnoticed, so the build stops instead.
static_assert(kFontFamilySwiss == wxFONTFAMILY_SWISS && kFontStyleNormal == wxFONTSTYLE_NORMAL &&
              kFontWeightNormal == wxFONTWEIGHT_NORMAL && kFontWeightBold == wxFONTWEIGHT_BOLD &&
              kPenStyleSolid == wxPENSTYLE_SOLID && kAlignCenter == wxALIGN_CENTER);
static_assert(kBorderLeft == wxLEFT && kBorderRight == wxRIGHT && kBorderTop == wxTOP && kBorderBottom == wxBOTTOM &&
              kBorderAll == wxALL);

wxColour ToWx(const ChartsColour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

wxPen CreatePen(const ChartsStrokeSettings& stroke)
{
    return wxPen(ToWx(stroke.GetColour()), stroke.GetWidth(), static_cast<wxPenStyle>(stroke.GetStyle()));
}

// Looks the font up by family, size, style and weight, and makes it on the first request. Colour
// is not part of the key because the context takes it separately in SetFont, so texts that differ
// only in colour share a font.
wxFont CreateFont(const ChartsTextSettings& text)
{
    using Key = std::tuple<int, int, int, int>;
    // Never destroyed: the toolkit's font library is gone by static destruction.
    static auto& fonts = *new std::map<Key, wxFont>;
    const Key key{text.GetFamily(), text.GetSize(), text.GetStyle(), text.GetWeight()};
    const auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    // Width 0 leaves the character width to wx; only the pixel height is asked for.
    const wxFont font(wxSize(0, text.GetSize()), static_cast<wxFontFamily>(text.GetFamily()),
                      static_cast<wxFontStyle>(text.GetStyle()), static_cast<wxFontWeight>(text.GetWeight()), false,
                      wxEmptyString, wxFONTENCODING_DEFAULT);
    fonts.emplace(key, font);
    return font;
}

// Replays the recorded operations in order on a path made by this context. Inside the class this
// name hides the free ToWx for colours, hence the charts:: prefix in the other methods.
wxGraphicsPath GraphicsCanvas::ToWx(const ChartsPath& path)
{
    wxGraphicsPath result = gc_.CreatePath();
    for (const ChartsPath::Op& op : path.Ops()) {
        switch (op.kind) {
        case ChartsPath::Kind::MoveTo:
            result.MoveToPoint(op.a, op.b);
            break;
        case ChartsPath::Kind::LineTo:
            result.AddLineToPoint(op.a, op.b);
            break;
        case ChartsPath::Kind::Arc:
            // The operands are centre, radius, start angle and end angle, in radians as wx takes
            // them.
            result.AddArc(op.a, op.b, op.c, op.d, op.e, op.clockwise);
            break;
        case ChartsPath::Kind::Rectangle:
            result.AddRectangle(op.a, op.b, op.c, op.d);
            break;
        case ChartsPath::Kind::RoundedRectangle:
            // The fifth operand is the corner radius, after position and size.
            result.AddRoundedRectangle(op.a, op.b, op.c, op.d, op.e);
            break;
        case ChartsPath::Kind::Close:
            result.CloseSubpath();
            break;
        }
    }
    return result;
}

void GraphicsCanvas::FillPath(const ChartsPath& path, const ChartsColour& fill, const ChartsStrokeSettings* outline)
{
    if (!path.IsFinite())
        return;
    const wxGraphicsPath shape = ToWx(path);
    gc_.SetBrush(wxBrush(charts::ToWx(fill), wxBRUSHSTYLE_SOLID));
    // Under the odd-even rule an area enclosed twice stays empty: a circle within a larger one in
    // the same path gives a ring.
    gc_.FillPath(shape, wxODDEVEN_RULE);
    // A null outline means fill only. The stroke comes second so that the fill does not cover its
    // inner half.
    if (outline) {
        gc_.SetPen(CreatePen(*outline));
        gc_.StrokePath(shape);
    }
}

void GraphicsCanvas::StrokeLine(ChartsPoint from, ChartsPoint to, const ChartsStrokeSettings& pen)
{
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return;
    gc_.SetPen(CreatePen(pen));
    gc_.StrokeLine(from.x, from.y, to.x, to.y);
}

ChartsTextExtent GraphicsCanvas::MeasureText(const ChartsTextSettings& font, const std::wstring& text)
{
    // The context measures with its current font, so the font must be set first.
    gc_.SetFont(CreateFont(font), charts::ToWx(font.GetColour()));
    double width = 0, height = 0, descent = 0, leading = 0;
    // Descent and leading are received but not passed on.
    gc_.GetTextExtent(text, &width, &height, &descent, &leading);
    return {width, height};
}

void GraphicsCanvas::DrawText(const std::wstring& text, ChartsPoint position, const ChartsTextSettings& font)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    gc_.SetFont(CreateFont(font), charts::ToWx(font.GetColour()));
    gc_.DrawText(text, position.x, position.y);
}

} // namespace charts
