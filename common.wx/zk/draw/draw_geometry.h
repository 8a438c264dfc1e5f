#pragma once

// The shapes the shared drawing helpers paint, worked out without a device
// context: grid lines and which pen each takes, the cross and ground markers,
// the range bar with its overflow markers. A line runs from its first point
// to its second, the second point itself not painted.

#include "zk/app/dialog_placement.h"
#include "zk/property/geometry.h"

#include <array>
#include <optional>
#include <vector>

namespace zk {

struct Line {
    Point from;
    Point to;

    friend bool operator==(const Line&, const Line&) = default;
};

// Grows r by the amounts on each side (shrinks for negative ones); no clamping.
void InflateRect(Rect& r, int left, int top, int right, int bottom);
void DeflateRect(Rect& r, int left, int top, int right, int bottom);

// How many sub-divisions a grid line of this length in pixels gets per main
// division: 10 from 2000, 5 from 1000, 2 from 400, else none.
int GridSubdivisions(int length);

struct GridLine {
    Line line;
    bool main = true;   // false: drawn with the sub pen
};

// The oscilloscope grid over r: ten main divisions each way, each split
// into the sub-divisions of the shorter side. Horizontal lines first, then
// vertical ones; the last vertical line reaches one row further down.
std::vector<GridLine> GridLines(const Rect& r);

// A small "+" centred on the point.
std::array<Line, 2> CrossMarkerLines(const Point& at);

struct GroundMarker {
    std::array<Line, 4> lines;   // stem, full bar, middle bar, short bar
    Point connection;            // the top of the stem, where a wire attaches
};

// The ground symbol filling r: a stem down from the top's middle, then three
// bars growing shorter, the last on r's bottom row.
GroundMarker GroundMarkerLines(const Rect& r);

struct RangeBar {
    std::optional<Rect> bar;           // filled with the caller's brush
    std::optional<Rect> leftMarker;    // the range reaches past the left end
    std::optional<Rect> rightMarker;   // ... past the right end

    // True when the range lies wholly inside: no marker drawn.
    bool InRange() const { return !leftMarker && !rightMarker; }
};

// Inside the frame r (2 pixels in), the part from start to start + length,
// both as fractions of the inner width. Nothing inside a frame of 4 pixels
// or less, for a negative length, or for a start or length that is no number.
RangeBar LayOutRangeBar(const Rect& r, double length, double start);

} // namespace zk
