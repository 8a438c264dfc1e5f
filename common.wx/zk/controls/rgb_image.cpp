/*
 * Keeps pixels in one byte vector, where pixel (x, y) starts at byte (y * width + x) * 3. Reads
 * and writes of single pixels check the bounds first, and blending is a read, a mix and a write
 * through those same two methods.
 */
#include "zk/controls/rgb_image.h"

#include <algorithm>

namespace zk {

// Negative sizes become 0. The buffer size uses the clamped members, which are declared, and so
// initialised, before pixels_; the casts make the product size_t instead of int32_t.
RgbImage::RgbImage(int32_t width, int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3u, 0)
{
}

Colour RgbImage::GetPixel(int32_t x, int32_t y) const
{
    if (!Contains(x, y))
        return Colour{};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3u];
    return Colour{p[0], p[1], p[2], 255};
}

void RgbImage::SetPixel(int32_t x, int32_t y, const Colour& colour)
{
    if (!Contains(x, y))
        return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3u];
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
}

void RgbImage::BlendPixel(int32_t x, int32_t y, const Colour& colour, double coverage)
{
    if (!Contains(x, y))
        return;
    const double c = std::clamp(coverage, 0.0, 1.0);
    const Colour old = GetPixel(x, y);
    // The added share is truncated before the sum is: 101 under 255 at coverage 0.5 gives 50.5 +
    // 127 = 177.5, stored as 177.
    auto mix = [c](uint8_t before, uint8_t added) {
        return static_cast<uint8_t>(static_cast<int>(before * (1.0 - c) + static_cast<int>(added * c)));
    };
    SetPixel(x, y, Colour{mix(old.red, colour.red), mix(old.green, colour.green), mix(old.blue, colour.blue), 255});
}

void RgbImage::Fill(const Colour& colour)
{
    // Adding 2 to i, not subtracting from size(), keeps an empty picture from wrapping round.
    for (size_t i = 0; i + 2 < pixels_.size(); i += 3) {
        pixels_[i] = colour.red;
        pixels_[i + 1] = colour.green;
        pixels_[i + 2] = colour.blue;
    }
}

} // namespace zk
