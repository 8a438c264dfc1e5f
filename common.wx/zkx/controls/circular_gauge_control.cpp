/*
 * Renders a dial from a property map into an off-screen bitmap and copies it to the window. Render
 * works in three passes: DrawDial paints face, scale, labels and value text and returns a
 * PointerPlan, BlendPointer mixes the pointer into the pixels, and DrawCentre covers the pointer's
 * inner end. The order matters, and so does releasing the bitmap from its memory context before
 * the pointer pass. Setters only change properties_ and queue a repaint, so each paint reads the
 * keys afresh and uses defaults for absent ones.
 */
#include "zkx/controls/circular_gauge_control.h"

#include "zk/controls/anti_aliased_line.h"
#include "zk/controls/gauge_geometry.h"
#include "zk/controls/value_display_format.h"
#include "zk/format/number_parsing.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(CircularGaugeControl, wxControl);

wxBEGIN_EVENT_TABLE(CircularGaugeControl, wxControl)
    EVT_PAINT(CircularGaugeControl::OnPaint)
    EVT_ERASE_BACKGROUND(CircularGaugeControl::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

const zk::Colour kBlack{0, 0, 0, 255};
const zk::Colour kWhite{255, 255, 255, 255};
const zk::Colour kGrey{128, 128, 128, 255};
const zk::Colour kLightGrey{192, 192, 192, 255};

// Reads the gauge's keys in its units: fractions of R, degrees, colours.
class GaugeProperties {
public:
    // Keeps only a reference to the map, so the map must outlive this object; callers create it on
    // the stack for a single drawing pass.
    GaugeProperties(const zk::PropertyMap& map, int radius) : map_(map), radius_(radius) {}

    // Turns a fraction of the radius into pixels: 0.9 at radius 100 gives 90. The sign is dropped,
    // NaN and infinity become 0, and the cap of 1e6 keeps later conversions to int in range.
    double Fraction(const wchar_t* key, double fallback) const
    {
        const double v = std::fabs(map_.GetDouble(key, fallback) * radius_);
        return std::isfinite(v) ? std::min(v, 1e6) : 0.0;
    }
    double Angle(const wchar_t* key, double fallback) const
    {
        return map_.GetDouble(key, fallback) * zk::kDegreesToRadians;
    }
    wxColour Colour(const wchar_t* key, const zk::Colour& fallback) const
    {
        return ToWxColour(map_.GetColour(key, fallback));
    }
    const zk::PropertyMap& Map() const { return map_; }

private:
    const zk::PropertyMap& map_;
    int radius_;
};

// Casting a non-finite or too large double to int is undefined in C++, so such values become 0.
// Other values are cut towards zero: -2.7 gives -2.
int Truncated(double v) { return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0; }

void DrawCircle(wxDC& dc, int centre, int radius)
{
    dc.DrawEllipse(centre - radius, centre - radius, 2 * radius, 2 * radius);
}

// Walks the marks that zk::WalkScale yields and draws a line, and where asked a number, for each.
// Angles are in radians and rs, rt are pixels from the centre, which lies at (R, R).
void DrawScale(wxDC& dc, const GaugeProperties& p, int R, double vs, double ve, double as, double ae)
{
    const double rs = p.Fraction(L"scale radius", 0.9);
    const double rt = p.Fraction(L"scale text radius", 0.8);
    const double inc = std::fabs(p.Map().GetDouble(L"marker increment", 0.0));
    zk::MarkerFactors factors;
    factors.thick = p.Map().GetULong(L"thick marker factor", 10);
    factors.medium = p.Map().GetULong(L"medium marker factor", 5);
    // Below radius 50 the thin factor is 0 whatever the map says.
    factors.thin = R < 50 ? 0 : p.Map().GetULong(L"thin marker factor", 1);
    factors.text = p.Map().GetULong(L"scale text factor", 10);

    zk::ValueDisplayFormat numbers(p.Map());
    // Scale numbers carry no unit; it can be shown once, further down, as the extra unit.
    // Precision and width follow the value's own format unless the scale has its own keys.
    numbers.SetUnit(L"");
    if (p.Map().Contains(L"scale text precision"))
        numbers.SetPrecision(p.Map().GetLong(L"scale text precision", -1));
    if (p.Map().Contains(L"scale text width"))
        numbers.SetWidth(p.Map().GetLong(L"scale text width", -1));
    dc.SetTextForeground(p.Colour(L"color scale text", kGrey));

    const zk::ScaleGeometry geometry{vs, ve, as, ae, inc, rs};
    for (const zk::ScaleMark& mark : zk::WalkScale(geometry, factors)) {
        double length = 0.0;
        wxColour colour;
        switch (mark.markerClass) {
        case zk::MarkerClass::kThick:
            length = p.Fraction(L"thick marker length", 0.06);
            colour = p.Colour(L"color marker thick", kBlack);
            break;
        case zk::MarkerClass::kMedium:
            length = p.Fraction(L"medium marker length", 0.04);
            colour = p.Colour(L"color marker medium", kBlack);
            break;
        case zk::MarkerClass::kThin:
            length = p.Fraction(L"thin marker length", 0.03);
            colour = p.Colour(L"color marker thin", kGrey);
            break;
        case zk::MarkerClass::kNone: continue;
        }
        // A mark longer than the scale radius would run past the centre. Skipping it also skips
        // its number.
        if (length > rs)
            continue;
        dc.SetPen(wxPen(colour, zk::MarkerWidth(mark.markerClass, R)));
        const zk::PolarResult outer = zk::PolarPoint(rs, mark.angle, R, R);
        // The inner end starts from the centre shifted by the outer end's remainders, so outer has
        // to be computed first.
        const zk::PolarResult inner = zk::PolarPoint(rs - length, mark.angle, R + outer.remainderX, R + outer.remainderY);
        dc.DrawLine(outer.x, outer.y, inner.x, inner.y);
        if (!mark.withNumber)
            continue;
        // Values within a thousandth of the increment print as a plain "0", which hides rounding
        // residue: with increment 10 that covers anything up to 0.01 either side. Other numbers
        // are printed without their sign.
        const wxString text = std::fabs(mark.value) <= inc / 1000 ? std::wstring(L"0") : numbers.FormatDouble(std::fabs(mark.value));
        wxCoord w = 0;
        wxCoord h = 0;
        dc.GetTextExtent(text, &w, &h);
        const zk::PolarResult anchor = zk::PolarPoint(rt, mark.angle, R, R);
        // Shifts the text by its own size depending on the angle. At angle 0 a text 20 wide moves
        // 10 left and keeps its top at the anchor; at 90 degrees it moves the full 20 left, so it
        // ends at the anchor.
        const int x = anchor.x + Truncated(-0.5 * w * (std::sin(mark.angle) + 1));
        const int y = anchor.y + Truncated(0.5 * h * (std::cos(mark.angle) - 1));
        dc.DrawText(text, x, y);
    }

    const std::wstring unit = p.Map().GetString(L"unit", L"");
    if (p.Map().GetBool(L"show extra unit", false) && !unit.empty()) {
        wxCoord w = 0;
        wxCoord h = 0;
        dc.GetTextExtent(unit, &w, &h);
        dc.SetTextForeground(p.Colour(L"color extra unit", kBlack));
        // Centred across the dial, halfway between centre and scale: with R 100 and rs 90 the top
        // of the text is at 100 - 45 = 55.
        dc.DrawText(unit, R - w / 2, R - Truncated(rs) / 2);
    }
}

// The limit is the lowest y the second line may reach, which DrawDial sets just above the value
// text. It applies only while "label 2 vertical offset" is absent; an explicit offset is added
// below the first line and used as it is.
void DrawLabels(wxDC& dc, const GaugeProperties& p, int R, int limit)
{
    std::wstring first;
    std::wstring second;
    zk::SplitAtMiddleBlank(p.Map().GetString(L"label", L""), first, second);
    wxCoord w1 = 0;
    wxCoord h1 = 0;
    dc.GetTextExtent(first, &w1, &h1);
    const int y1 = R + p.Map().GetLong(L"label 1 vertical offset", static_cast<int32_t>(0.15 * R));
    dc.SetTextForeground(p.Colour(L"color label", kLightGrey));
    dc.DrawText(first, R - w1 / 2, y1);
    if (second.empty())
        return;
    wxCoord w2 = 0;
    wxCoord h2 = 0;
    dc.GetTextExtent(second, &w2, &h2);
    int y2 = y1 + h1;
    if (p.Map().Contains(L"label 2 vertical offset"))
        y2 += p.Map().GetLong(L"label 2 vertical offset", 0);
    else if (y2 + h2 > limit)
        y2 = limit - h2;
    dc.DrawText(second, R - w2 / 2, y2);
}

// Blends the pointer into the bitmap's pixels in memory: the bitmap must not
// be selected into a context.
void BlendPointer(wxBitmap& bitmap, const wxColour& colour, int R, const zk::PolarResult& end, int width)
{
    // The box spans centre and tip, and the margin leaves room for the line's width and its soft
    // edges. Only this part is converted to an image and back, not the whole dial.
    const int margin = width + 2;
    wxRect box(wxPoint(std::min(R, end.x) - margin, std::min(R, end.y) - margin),
               wxPoint(std::max(R, end.x) + margin, std::max(R, end.y) + margin));
    // The tip may lie outside the bitmap, and GetSubBitmap needs a rectangle that lies within it.
    box.Intersect(wxRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()));
    if (box.width < 1 || box.height < 1)
        return;
    wxImage image = bitmap.GetSubBitmap(box).ConvertToImage();
    zk::RgbImage pixels(box.width, box.height);
    // wxImage stores three bytes per pixel with no row padding, so a single copy of width * height
    // * 3 bytes moves the whole box. The copy back relies on the same layout.
    std::memcpy(pixels.GetData(), image.GetData(), static_cast<size_t>(box.width) * box.height * 3u);
    // Line ends are given relative to the box, not to the dial.
    zk::AntiAliasedLine(pixels, ToZkColour(colour), R - box.x, R - box.y, end.x - box.x, end.y - box.y, width);
    std::memcpy(image.GetData(), pixels.GetData(), static_cast<size_t>(box.width) * box.height * 3u);
    wxMemoryDC dc(bitmap);
    dc.DrawBitmap(wxBitmap(image), box.x, box.y);
}

// Builds the ring from filled discs, largest first, each covering the middle of the one before.
// With the defaults at R 200, c is 8, d is 10 and w is 4, giving discs of radius 22, 18 and 8. The
// ring is left out when its width truncates to 0 or the gap is below 2; the inner disc never gets
// smaller than 5.
void DrawCentre(wxDC& dc, const GaugeProperties& p, int R)
{
    const wxColour centre = p.Colour(L"color center circle", kBlack);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(centre));
    const int d = Truncated(p.Fraction(L"pointer ring distance", 0.05));
    const int w = Truncated(p.Fraction(L"pointer ring width", 0.02));
    const int c = std::max(Truncated(p.Fraction(L"center circle radius", 0.04)), 5);
    if (w > 0 && d >= 2) {
        DrawCircle(dc, R, c + d + w);
        dc.SetBrush(wxBrush(p.Colour(L"color gauge background", kWhite)));
        DrawCircle(dc, R, c + d);
        dc.SetBrush(wxBrush(centre));
    }
    DrawCircle(dc, R, c);
}

} // namespace

CircularGaugeControl::CircularGaugeControl(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    // The qualified name makes it plain that this class's Create runs here; an override in a
    // derived class cannot be reached from a base constructor.
    CircularGaugeControl::Create(properties, parent, id, pos, size, style, name);
}

bool CircularGaugeControl::Create(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id,
                                  const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool created =
        wxControl::Create(parent, id, pos, size, style | wxTRANSPARENT_WINDOW | wxBORDER_NONE, wxDefaultValidator, name);
    properties_ = properties;
    Bind(wxEVT_SIZE, &CircularGaugeControl::OnSize, this);
    return created;
}

void CircularGaugeControl::SetProperties(const zk::PropertyMap& properties)
{
    properties_ = properties;
    Refresh();
}

void CircularGaugeControl::SetProperty(const wxString& key, const zk::VariantValue& value)
{
    properties_.Set(key.ToStdWstring(), value, zk::PropertySetMode::kCreateOrStore);
    Refresh();
}

void CircularGaugeControl::SetValue(double value) { SetProperty("value", zk::VariantValue(value)); }

// Sets the number shown as text apart from the pointer's "value"; without this key DrawDial prints
// "value".
void CircularGaugeControl::SetDisplayValue(double value) { SetProperty("display value", zk::VariantValue(value)); }

// Draws everything below the pointer and reports what is still to be drawn. Without a scale it
// returns an empty plan, so Render adds neither pointer nor centre disc, though labels and value
// text are still painted.
CircularGaugeControl::PointerPlan CircularGaugeControl::DrawDial(wxDC& dc, int style)
{
    PointerPlan plan;
    const int R = GetRadius();
    const GaugeProperties p(properties_, R);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetBrush(wxBrush(p.Colour(L"color gauge background", kWhite)));
    dc.SetPen(wxPen(p.Colour(L"color gauge border", kBlack), properties_.GetLong(L"border width", 1)));
    if (style == 0)
        DrawCircle(dc, R, R);
    else
        dc.DrawRectangle(wxPoint(0, 0), GetClientSize());

    const double vs = properties_.GetDouble(L"start value", 0.0);
    const double ve = properties_.GetDouble(L"end value", 0.0);
    const double as = p.Angle(L"start angle", -135.0);
    const double ae = p.Angle(L"end angle", 135.0);
    const bool scale = zk::HasScale(vs, ve);
    if (scale) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        DrawScale(dc, p, R, vs, ve, as, ae);
    }

    zk::ValueDisplayFormat format(properties_);
    format.SetUnitPrefix(L" ");
    const double value = properties_.GetDouble(L"value", 0.0);
    const double shown = properties_.GetDouble(L"display value", value);
    const wxString text = format.FormatDouble(shown);
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    const std::wstring startText = format.FormatDouble(vs);
    const std::wstring endText = format.FormatDouble(ve);
    // Measures the longer of the two end texts with its digits evened out, which gives a width
    // that does not depend on the current value.
    std::wstring widest = endText.size() < startText.size() ? startText : endText;
    zk::DigitsToEights(widest);
    wxCoord w8 = 0;
    wxCoord h8 = 0;
    dc.GetTextExtent(widest, &w8, &h8);
    // Fixes the right edge of the text at R + w8 / 2, so the last digit stays put as the value
    // changes. With R 100, w8 60 and tw 40, x is 90 and the text ends at 130.
    const int x = R + w8 / 2 - tw;
    const int y = 2 * R - properties_.GetLong(L"value bottom offset", 15) - th;
    DrawLabels(dc, p, R, y - 1);
    dc.SetTextForeground(p.Colour(L"color value", kLightGrey));
    dc.DrawText(text, x, y);

    if (!scale)
        return plan;
    plan.scale = true;
    // NaN gives no pointer, but plan.scale is already set, so the centre disc is still drawn.
    if (!std::isnan(value)) {
        plan.pointer = true;
        plan.width = zk::PointerWidth(R);
        plan.colour = p.Colour(L"color pointer", kBlack);
        // Clamping first keeps the pointer near the scale for values outside it. On a scale of 0
        // to 100 over -135 to 135 degrees, 25 lands at -135 + 0.25 * 270 = -67.5 degrees.
        const double angle = zk::LinearMap(zk::ClampPointerValue(value, vs, ve), vs, ve, as, ae);
        plan.end = zk::PolarPoint(p.Fraction(L"pointer length", 0.85), angle, R, R);
    }
    return plan;
}

void CircularGaugeControl::Render(wxBitmap& bitmap, bool withBackground)
{
    // Any number other than 1 is treated as the round style.
    const int style = properties_.GetLong(L"gauge style", 0) == 1 ? 1 : 0;
    PointerPlan plan;
    {
        // This context lives in its own block so that the bitmap is deselected before BlendPointer
        // reads its pixels.
        wxMemoryDC dc(bitmap);
        if (style == 0 && withBackground)
            PaintParentBackground(this, dc);
        plan = DrawDial(dc, style);
    }
    const int R = GetRadius();
    if (plan.pointer)
        BlendPointer(bitmap, plan.colour, R, plan.end, plan.width);
    if (plan.scale) {
        // Drawn last so that the disc and ring cover the start of the pointer.
        wxMemoryDC dc(bitmap);
        DrawCentre(dc, GaugeProperties(properties_, R), R);
    }
}

void CircularGaugeControl::Paint()
{
    wxPaintDC window(this);
    const wxSize size = GetClientSize();
    // The radius comes from the width alone as x / 2 - 1, so a window narrower than 4 pixels has
    // nothing to draw.
    if (size.x < 1 || size.y < 1 || GetRadius() < 1)
        return;
    wxBitmap bitmap(size.x, size.y, 24);
    Render(bitmap, true);
    window.DrawBitmap(bitmap, 0, 0);
}

void CircularGaugeControl::OnPaint(wxPaintEvent&) { Paint(); }

void CircularGaugeControl::OnEraseBackground(wxEraseEvent&) {}

void CircularGaugeControl::OnSize(wxSizeEvent& event)
{
    // The radius and all positions depend on the size, so everything is redrawn. Skip lets other
    // size handlers run too.
    Refresh();
    event.Skip();
}

} // namespace zkx
