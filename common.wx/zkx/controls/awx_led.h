#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>

namespace zkx {

class awxLed;

// Drives the blinking; its own owner, so expiry calls Notify directly.
class BlinkTimer : public wxTimer {
public:
    explicit BlinkTimer(awxLed* led) : led_(led) {}
    void Notify() override;

private:
    awxLed* led_;
};

// A 16 x 16 lamp centred in its window: off, on (red, green or yellow) or
// blinking every 500 ms. It paints from an off-screen bitmap of its client
// size, so blinking never flickers.
class awxLed : public wxWindow {
public:
    enum Colour { kRed = 1, kGreen = 2, kYellow = 3 };
    static constexpr int kBlinkMilliseconds = 500;

    awxLed(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);
    ~awxLed() override;

    // 2 green, 3 yellow, anything else red; shows on the next redraw.
    void SetColour(int colour);
    // 0 off, 1 on, 2 blinking; other values show the icon of their lowest bit.
    void SetState(int state);
    int GetState() const { return state_; }
    // A lamp that is not live shows a state no drive reports now: it is
    // drawn pale, so it never passes for a lit lamp of a running drive.
    void SetLive(bool live);
    bool IsLive() const { return live_; }
    int GetBlinkPhase() const { return blinkPhase_; }
    bool IsBlinking() const { return timer_->IsRunning(); }

    wxSize GetMinSize() const override { return wxSize(16, 16); }
    bool AcceptsFocus() const override { return false; }

    void Redraw();

private:
    friend class BlinkTimer;
    void ToggleBlinkPhase();
    void RenderBitmap();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    wxBitmap bitmap_;
    wxBitmap offIcon_;
    wxBitmap onIcon_;
    int state_ = 0;
    bool live_ = true;
    std::unique_ptr<BlinkTimer> timer_;
    int blinkPhase_ = 0;
    wxPoint iconOffset_;
};

} // namespace zkx
