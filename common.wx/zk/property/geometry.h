#pragma once

#include <cstdint>

namespace zk {

// The toolkit-free forms of the colours, sizes and points that property maps
// describe; the window layers convert them to the toolkit's.
struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// 0xAARRGGBB, the control items' encoding.
Colour ColourFromArgb(uint32_t argb);
uint32_t ColourToArgb(const Colour& colour);
// 0x00BBGGRR, the parameter properties' encoding; the top byte is ignored and
// the colour is opaque.
Colour ColourFromBgr(uint32_t bgr);
uint32_t ColourToBgr(const Colour& colour);

} // namespace zk
