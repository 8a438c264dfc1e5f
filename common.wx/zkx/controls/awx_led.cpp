/*
 * Shows a lamp by composing it in an off-screen bitmap that OnPaint copies to the window. Changes
 * of state, live flag, blink phase or size rebuild the bitmap through RenderBitmap and then
 * request a repaint. In state 2 the timer keeps flipping blinkPhase_, which selects the on or off
 * icon.
 */
#include "zkx/controls/awx_led.h"

#include "zkx/controls/led_images.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace zkx {

void BlinkTimer::Notify() { led_->ToggleBlinkPhase(); }

awxLed::awxLed(wxWindow* parent, wxWindowID, const wxPoint& pos, const wxSize& size, long)
    : wxWindow(parent, wxID_ANY, pos, size, 0, "panel"), bitmap_(16, 16), offIcon_(kLedOff),
      timer_(std::make_unique<BlinkTimer>(this))
{
    // Together with the empty erase handler this leaves all drawing to OnPaint, which covers the
    // window from the bitmap.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(parent->GetBackgroundColour());
    SetColour(kRed);
    Bind(wxEVT_PAINT, &awxLed::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &awxLed::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &awxLed::OnSize, this);
    const wxSize client = GetClientSize();
    iconOffset_ = wxPoint(std::max((client.x - 16) >> 1, 0), std::max((client.y - 16) >> 1, 0));
    RenderBitmap();
}

// The timer holds a plain pointer to this lamp and must not fire once destruction begins.
awxLed::~awxLed() { timer_->Stop(); }

void awxLed::SetColour(int colour)
{
    switch (colour) {
    case kGreen: onIcon_ = wxBitmap(kLedGreen); break;
    case kYellow: onIcon_ = wxBitmap(kLedYellow); break;
    default: onIcon_ = wxBitmap(kLedRed); break;
    }
}

void awxLed::SetState(int state)
{
    state_ = state;
    // Stopping first ends the blinking when another state follows, and restarts the interval when
    // 2 is set again.
    timer_->Stop();
    if (state == 2)
        timer_->Start(kBlinkMilliseconds);
    Redraw();
}

void awxLed::SetLive(bool live)
{
    if (live == live_)
        return;
    live_ = live;
    Redraw();
}

void awxLed::ToggleBlinkPhase()
{
    blinkPhase_ ^= 1;
    Redraw();
}

void awxLed::Redraw()
{
    RenderBitmap();
    Refresh(false);
}

void awxLed::RenderBitmap()
{
    const wxSize client = GetClientSize();
    // A bitmap needs at least one pixel each way; the previous one is kept until the window has a
    // size.
    if (client.x < 1 || client.y < 1)
        return;
    if (bitmap_.GetWidth() != client.x || bitmap_.GetHeight() != client.y)
        bitmap_ = wxBitmap(client.x, client.y);
    wxMemoryDC dc(bitmap_);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // State 2 needs its own case because its lowest bit is 0; state 3 would show as on.
    const bool on = state_ == 2 ? blinkPhase_ == 1 : (state_ & 1) != 0;
    const wxBitmap& icon = on ? onIcon_ : offIcon_;
    dc.DrawBitmap(live_ ? icon : wxBitmap(icon.ConvertToImage().ConvertToDisabled()), iconOffset_, true);
}

void awxLed::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (bitmap_.IsOk())
        dc.DrawBitmap(bitmap_, 0, 0);
}

void awxLed::OnEraseBackground(wxEraseEvent&) {}

void awxLed::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    // A 50 x 20 window puts a 16 x 16 icon at (17, 2); a window smaller than the icon pins it to
    // 0.
    iconOffset_ = wxPoint(std::max((size.x - offIcon_.GetWidth()) >> 1, 0),
                          std::max((size.y - offIcon_.GetHeight()) >> 1, 0));
    RenderBitmap();
    Refresh(false);
}

} // namespace zkx
