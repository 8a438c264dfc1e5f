#pragma once

// One picture found inside another, pixel for pixel: what a window shows
// compared with a rendering of what it should show.

#include "app/x11_pixels.h"

namespace zktest {

struct ImageArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Whether the image holds the source's area somewhere, every pixel equal.
// An empty area, or one reaching out of the source, is held nowhere.
bool HoldsArea(const WindowImage& image, const WindowImage& source, const ImageArea& area);

} // namespace zktest
