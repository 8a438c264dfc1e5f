#pragma once

// The main window's status bar as the display shows it: the lamp and the
// drive-state field are told apart by their colours.

#include "app/x11_pixels.h"

namespace zktest {

inline constexpr Rgb kConnectedLamp{0, 160, 0};
inline constexpr Rgb kDisconnectedLamp{255, 0, 0};
// The drive-state field's background: starting (0), standstill (2),
// running (3) and running at speed.
inline constexpr Rgb kStateStarting{255, 128, 0};
inline constexpr Rgb kStateStandstill{152, 255, 152};
inline constexpr Rgb kStateRunning{0, 255, 0};
inline constexpr Rgb kStateRunningAtSpeed{0, 176, 80};
// The field that tells a document the first read left incomplete.
inline constexpr Rgb kIncompleteField{255, 160, 64};

// A lamp's half is a few pixels; a field's background far more than any
// glyph or icon of its colour.
inline constexpr int kLampPixels = 4;
inline constexpr int kFieldPixels = 200;

// Whether the status bar, the window's last rows, holds at least that many
// pixels of the colour.
inline bool StatusBarShows(TestDisplay::WindowId window, Rgb colour, int pixels)
{
    constexpr int kStatusRows = -30;
    return WindowImage::Capture(window, kStatusRows).CountInRows(0, colour) >= pixels;
}

} // namespace zktest
