#pragma once

#include "zk/app/dialog_placement.h"

#include <cstdint>

namespace zk {

// Cut a strip of the amount off one side of r and shrink r. An amount of 0 or
// less, or beyond r, gives an empty strip at r's corner and leaves r alone.
Rect SplitRectLeft(Rect& r, int32_t amount);
Rect SplitRectRight(Rect& r, int32_t amount);
Rect SplitRectTop(Rect& r, int32_t amount);
Rect SplitRectBottom(Rect& r, int32_t amount);

enum class BarTextAlignment { kLeft, kCentre, kRight };

struct BarSettings {
    uint32_t maximum = 0xFFFFFFFFu;
    int32_t value = 0;
    int32_t borderHeight = 15;
    int32_t centreGapHeight = 15;
    int32_t textBorderWidth = 15;
    int32_t barBorderWidth = 20;
    BarTextAlignment alignment = BarTextAlignment::kCentre;
};

// The strips of a bar graph: the bar grows from the bottom, the text rides a
// gap above it, everything else is background, so the strips tile the client
// area and a paint leaves no pixel unpainted.
struct BarLayout {
    Rect text;
    Rect bar;
    Rect topMargin;
    Rect gap;
    Rect bottomMargin;
    Rect leftOfBar;
    Rect leftOfText;
    Rect rightOfBar;
    Rect rightOfText;
};

// The bar's alignment from the toolkit's flags: right 0x200, centre 0x100.
BarTextAlignment BarAlignmentFromFlags(int flags);

// False (and nothing to draw) for a negative client or text size.
bool LayOutBar(const Rect& client, int32_t textWidth, int32_t textHeight, const BarSettings& settings,
               BarLayout& layout);

// min(value, maximum) as unsigned numbers times the available height over the
// maximum, in 64 bits; 0 for a maximum of 0 or no height.
int32_t BarHeight(int32_t value, uint32_t maximum, int32_t available);

} // namespace zk
