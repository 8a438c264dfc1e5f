/*
 * Copies the lower rows of a window from the X server into memory and counts the pixels near a
 * colour. Capture opens a connection of its own and closes it again, so the image stays usable
 * without the display. A failed capture leaves an image of no rows, in which CountInRows finds 0
 * pixels.
 */
#include "app/x11_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace zktest {
namespace {

// The colour of one channel whatever the visual's mask: the top eight bits.
uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // Without this check the search for the lowest set bit would never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while ((mask >> shift & 1) == 0)
        ++shift;
    int bits = 0;
    while ((mask >> (shift + bits) & 1) != 0)
        ++bits;
    const unsigned long value = (pixel & mask) >> shift;
    // A 5-bit channel with mask 0xF800 has shift 11; its full value 31 becomes 31 << 3 = 248, not
    // 255.
    return static_cast<uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

} // namespace

WindowImage WindowImage::Capture(TestDisplay::WindowId window, int fromRow)
{
    WindowImage image;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    XWindowAttributes attributes;
    // XGetImage raises an X error for a window that is not viewable, and Xlib's default handler
    // then ends the process.
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable) {
        // At height 600, -30 gives top 570 and 30 rows; at height 20 it is clamped to 0 and the
        // whole window is read.
        const int top = std::clamp(fromRow < 0 ? attributes.height + fromRow : fromRow, 0, attributes.height);
        const int rows = attributes.height - top;
        if (XImage* shot = rows > 0 && attributes.width > 0
                               ? XGetImage(display, window, 0, top, attributes.width, rows, AllPlanes, ZPixmap)
                               : nullptr) {
            image.width_ = attributes.width;
            image.height_ = rows;
            image.pixels_.reserve(static_cast<size_t>(image.width_) * image.height_);
            for (int y = 0; y < image.height_; ++y) {
                for (int x = 0; x < image.width_; ++x) {
                    const unsigned long pixel = XGetPixel(shot, x, y);
                    image.pixels_.push_back({Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                                             Channel(pixel, shot->blue_mask)});
                }
            }
            XDestroyImage(shot);
        }
    }
    XCloseDisplay(display);
    return image;
}

int WindowImage::CountInRows(int firstRow, Rgb colour, int tolerance) const
{
    // Rows count from the top of the captured part, not of the window: after a capture from -30,
    // row 0 is the window's 30th row from the bottom.
    const int first = firstRow < 0 ? std::max(0, height_ + firstRow) : firstRow;
    int count = 0;
    for (int y = first; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            count += Near(At(x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

} // namespace zktest
