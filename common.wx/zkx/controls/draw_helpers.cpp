/*
 * Drawing and geometry helpers shared by the controls. The rectangle splits are handed to the zk
 * functions and only converted here, while grid lines, text size and see-through backgrounds are
 * done with wx directly.
 */
#include "zkx/controls/draw_helpers.h"

#include <wx/dc.h>
#include <wx/window.h>

namespace zkx {

namespace {

// The split function shrinks its argument and returns the strip, so the converted copy has to be
// written back to r.
wxRect Split(wxRect& r, int amount, zk::Rect (*split)(zk::Rect&, int32_t))
{
    zk::Rect rest = ToZkRect(r);
    const zk::Rect strip = split(rest, amount);
    r = ToWxRect(rest);
    return ToWxRect(strip);
}

} // namespace

wxRect SplitRectLeft(wxRect& r, int amount) { return Split(r, amount, zk::SplitRectLeft); }
wxRect SplitRectRight(wxRect& r, int amount) { return Split(r, amount, zk::SplitRectRight); }
wxRect SplitRectTop(wxRect& r, int amount) { return Split(r, amount, zk::SplitRectTop); }
wxRect SplitRectBottom(wxRect& r, int amount) { return Split(r, amount, zk::SplitRectBottom); }

void DrawGridLines(wxDC& dc, const wxRect& r, unsigned columns, unsigned rows)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    // Distances run from first to last pixel, hence the minus 1: a height of 101 with 4 rows gives
    // lines at 0, 25, 50, 75 and 100. The product is taken in 64 bits so that large counts do not
    // overflow before the division.
    const unsigned height = static_cast<unsigned>(r.height - 1);
    const unsigned width = static_cast<unsigned>(r.width - 1);
    if (rows != 0) {
        for (unsigned i = 0; i <= rows; ++i) {
            const int y = r.y + static_cast<int>(static_cast<unsigned long long>(i) * height / rows);
            dc.DrawLine(r.x, y, r.x + r.width - 1, y);
        }
    }
    if (columns != 0) {
        for (unsigned i = 0; i <= columns; ++i) {
            const int x = r.x + static_cast<int>(static_cast<unsigned long long>(i) * width / columns);
            dc.DrawLine(x, r.y, x, r.y + r.height - 1);
        }
    }
}

wxSize GetTextSize(const wxWindow* window, const wxString& text)
{
    int width = 0;
    int height = 0;
    window->GetTextExtent(text, &width, &height);
    return wxSize(width, height);
}

void PaintParentBackground(wxWindow* window, wxDC& dc)
{
    wxWindow* parent = window->GetParent();
    const wxSize size = window->GetClientSize();
    if (parent == nullptr || size.x <= 0 || size.y <= 0)
        return;
    if (auto* painter = dynamic_cast<BackgroundPainter*>(parent)) {
        // Starting from the child's client corner takes a border around the child into account,
        // and gives the parent the coordinates PaintChildBackground expects.
        const wxPoint origin = parent->ScreenToClient(window->ClientToScreen(wxPoint(0, 0)));
        painter->PaintChildBackground(dc, wxRect(origin, size));
        return;
    }
    // A parent without a drawing of its own gets a plain fill; the transparent pen keeps an
    // outline from showing at the edges.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(parent->GetBackgroundColour()));
    dc.DrawRectangle(0, 0, size.x, size.y);
}

} // namespace zkx
