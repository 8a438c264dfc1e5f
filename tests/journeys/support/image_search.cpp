/*
 * Tries the area at each position where it fits whole in the image, leaving a position at its
 * first differing pixel.
 */
#include "journeys/support/image_search.h"

namespace zktest {
namespace {

bool HoldsAreaAt(const WindowImage& image, int left, int top, const WindowImage& source, const ImageArea& area)
{
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            if (!(image.At(left + x, top + y) == source.At(area.x + x, area.y + y)))
                return false;
        }
    }
    return true;
}

} // namespace

bool HoldsArea(const WindowImage& image, const WindowImage& source, const ImageArea& area)
{
    // HoldsAreaAt reads the source without checking bounds, so they are settled here.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
        area.x + area.width > source.Width() || area.y + area.height > source.Height())
        return false;
    // An area 10 high in an image 12 high is tried at tops 0, 1 and 2.
    for (int top = 0; top + area.height <= image.Height(); ++top) {
        for (int left = 0; left + area.width <= image.Width(); ++left) {
            if (HoldsAreaAt(image, left, top, source, area))
                return true;
        }
    }
    return false;
}

} // namespace zktest
