#pragma once

#include "zk/controls/rgb_image.h"

namespace zk {

// Half away from zero, to an int; values beyond the int range saturate.
int RoundHalfAway(double value);

// A line of the given width whose two long edges are blended by coverage, so
// a pointer looks smooth: along the main axis every column gets one partly
// covered pixel, width - 1 full pixels and a second partly covered one, whose
// coverages add up to the width. The two end columns stay unpainted, and a
// line whose ends coincide draws nothing. Widths below 1 draw nothing.
void AntiAliasedLine(RgbImage& image, const Colour& colour, double x0, double y0, double x1, double y1, int width);

} // namespace zk
