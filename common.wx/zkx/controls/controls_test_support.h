#pragma once

#include "zkx/controls/draw_helpers.h"

#include <wx/frame.h>
#include <wx/panel.h>

namespace zkx::test {

// A parent whose left half is red and right half blue, and which offers that
// drawing to see-through children.
class TwoColourPanel : public wxPanel, public BackgroundPainter {
public:
    static const wxColour kLeft;
    static const wxColour kRight;

    explicit TwoColourPanel(wxWindow* parent);
    void PaintChildBackground(wxDC& dc, const wxRect& area) override;

private:
    void Draw(wxDC& dc, const wxPoint& offset);
};

// The pixel the X server shows at a point of the window's client area.
wxColour ReadPixel(wxWindow* window, int x, int y);
bool Near(const wxColour& a, const wxColour& b, int tolerance = 12);
// Pumps until the pixel is near the colour; answers whether it came.
bool WaitForPixel(wxWindow* window, int x, int y, const wxColour& colour, int tolerance = 12);
// A shown frame of the given client size, laid out and on screen.
wxFrame* ShowFrame(const wxSize& clientSize);
bool WaitShown(wxWindow* window);

} // namespace zkx::test
