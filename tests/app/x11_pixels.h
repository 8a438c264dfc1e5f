#pragma once

// What another program's window shows on the test display, read back from
// the X server pixel by pixel: the colours a person would see.

#include "app/x11_windows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zktest {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

class WindowImage {
public:
    // Empty when the window is gone or not viewable. From fromRow (negative:
    // counted from the bottom) to the bottom; a poll that looks at a few rows
    // reads only those back from the server.
    static WindowImage Capture(TestDisplay::WindowId window, int fromRow = 0);

    bool IsEmpty() const { return pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // How many pixels of the rows from firstRow (negative: counted from the
    // bottom) to the bottom lie within tolerance of the colour in each channel.
    int CountInRows(int firstRow, Rgb colour, int tolerance = 0) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

} // namespace zktest
