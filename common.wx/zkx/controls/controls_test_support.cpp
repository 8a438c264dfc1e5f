/*
 * Helpers for the control tests: a panel with a known two-colour drawing, and functions that show
 * a frame, run the event loop and look at real screen pixels. A test shows its window, waits until
 * it is on screen and then polls a pixel until the colour arrives. Waiting goes through
 * zktest::PumpUntil, so painting goes on between two looks.
 */
#include "controls_test_support.h"

#include "support/gui_driver.h"

#include <wx/dcbuffer.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace zkx::test {

const wxColour TwoColourPanel::kLeft(200, 0, 0);
const wxColour TwoColourPanel::kRight(0, 0, 200);

TwoColourPanel::TwoColourPanel(wxWindow* parent) : wxPanel(parent)
{
    // wxAutoBufferedPaintDC requires this style. The green below is neither half's colour, so a
    // child filled from the background colour can be told from one painted through
    // PaintChildBackground.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(0, 160, 0));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        Draw(dc, wxPoint(0, 0));
    });
}

// The offset is the panel point that lands on the dc's origin. For a panel 100 wide and an offset
// of 10, blue starts at 50 - 10 = 40.
void TwoColourPanel::Draw(wxDC& dc, const wxPoint& offset)
{
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kLeft));
    dc.DrawRectangle(-offset.x, -offset.y, size.x / 2, size.y);
    dc.SetBrush(wxBrush(kRight));
    // The right half takes the rest, so an odd width leaves no gap: 101 splits into 50 and 51.
    dc.DrawRectangle(size.x / 2 - offset.x, -offset.y, size.x - size.x / 2, size.y);
}

void TwoColourPanel::PaintChildBackground(wxDC& dc, const wxRect& area) { Draw(dc, area.GetTopLeft()); }

wxColour ReadPixel(wxWindow* window, int x, int y)
{
    // Straight from the X server: the toolkit's screen context keeps a copy
    // of the screen that later drawing does not reach.
    static Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxColour();
    // The root window is read, so whatever covers the window at this point is what gets seen; the
    // point must lie on the screen.
    const wxPoint at = window->ClientToScreen(wxPoint(x, y));
    XImage* image = XGetImage(display, DefaultRootWindow(display), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return wxColour();
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Expects eight bits per channel with red in bits 16 to 23.
    return wxColour((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Each channel is compared alone and the limit is included: with 12, 200 matches 212 but not 213.
// Alpha is ignored.
bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

bool WaitForPixel(wxWindow* window, int x, int y, const wxColour& colour, int tolerance)
{
    return zktest::PumpUntil([&] { return Near(ReadPixel(window, x, y), colour, tolerance); });
}

wxFrame* ShowFrame(const wxSize& clientSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(20, 20));
    frame->SetClientSize(clientSize);
    frame->Show();
    WaitShown(frame);
    return frame;
}

bool WaitShown(wxWindow* window)
{
    const bool shown = zktest::PumpUntil([window] { return window->IsShownOnScreen(); });
    // Runs even when the wait failed, and gives layout and first paints time to finish; the answer
    // was taken before it.
    zktest::Pump(std::chrono::milliseconds(200));
    return shown;
}

} // namespace zkx::test
