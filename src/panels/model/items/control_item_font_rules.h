#pragma once

// The point size of a text item's font at a layout's scale: the size the
// layout asks for scaled and rounded, but never below a share of the size
// the item was built with, so a small scale keeps a caption readable.

#include <cstdint>

namespace panels {

// Caption items keep 0.7 of their size, the drive state 0.8.
inline constexpr double kTextSmallestFontShare = 0.7;
inline constexpr double kStatusSmallestFontShare = 0.8;

// max(trunc(base x share), trunc(asked x scale + 0.5)); "asked" is the
// layout's "fontsize", the base size where it gives none (0 or below).
int32_t ScaledPointSize(int32_t basePointSize, int32_t askedPointSize, double scale, double smallestShare);

} // namespace panels
