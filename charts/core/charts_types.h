#pragma once

// Plain geometry and colour values of the chart core, so that data, layout
// and hit testing need no toolkit.

#include "zk/property/geometry.h"

namespace charts {

using ChartsColour = zk::Colour;

inline constexpr ChartsColour kChartsBlack{0, 0, 0, 255};
inline constexpr ChartsColour kChartsWhite{255, 255, 255, 255};

struct ChartsPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const ChartsPoint&, const ChartsPoint&) = default;
};

// A window pixel position and an area's size in pixels.
using ChartsPixel = zk::Point;
using ChartsSize = zk::Size;

struct ChartsTextExtent {
    double width = 0;
    double height = 0;
};

// The toolkit's enumeration values, which the records keep as integers.
inline constexpr int kFontFamilySwiss = 74;
inline constexpr int kFontStyleNormal = 90;
inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;
inline constexpr int kPenStyleSolid = 100;
inline constexpr int kAlignCenter = 0x900;

inline constexpr int kBorderLeft = 0x10;
inline constexpr int kBorderRight = 0x20;
inline constexpr int kBorderTop = 0x40;
inline constexpr int kBorderBottom = 0x80;
inline constexpr int kBorderAll = 0xF0;

inline constexpr double kTwoPi = 6.283185307179586476925286766559;

} // namespace charts
