#pragma once

#include "zk/property/geometry.h"

#include <cstdint>
#include <vector>

namespace zk {

// A plain 24-bit RGB picture in memory, rows top to bottom, three bytes a
// pixel, so drawing code can blend without asking a window for its pixels.
// Pixels outside the picture are ignored on writing and read as black.
class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int32_t width, int32_t height);

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Colour GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, const Colour& colour);
    // Mixes colour over the pixel with coverage 0..1.
    void BlendPixel(int32_t x, int32_t y, const Colour& colour, double coverage);
    void Fill(const Colour& colour);

    uint8_t* GetData() { return pixels_.data(); }
    const uint8_t* GetData() const { return pixels_.data(); }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace zk
