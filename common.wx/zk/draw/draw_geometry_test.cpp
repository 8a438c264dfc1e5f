/*
 * Checks the drawing geometry by comparing exact coordinates, so a shift of one pixel in a line
 * end, a rounding or a marker fails a test. Tables of cases cover the grid's line counts and the
 * range bar's clipping, while single examples pin down the spread of the grid and the marker
 * shapes. The expected values follow the half-open lines of the header: an end point lies one past
 * the last painted pixel.
 */
#include "zk/draw/draw_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zk {
namespace {

TEST(DrawGeometry, InflateAndDeflateWithoutClamping)
{
    Rect r{10, 20, 30, 40};
    InflateRect(r, 1, 2, 3, 4);
    EXPECT_EQ(r, (Rect{9, 18, 34, 46}));
    DeflateRect(r, 1, 2, 3, 4);
    EXPECT_EQ(r, (Rect{10, 20, 30, 40}));
    // Taking 20 from both sides of a width of 30 leaves −10, and the negative width has to come
    // back as it is.
    DeflateRect(r, 20, 0, 20, 0);
    EXPECT_EQ(r, (Rect{30, 20, -10, 40}));
}

TEST(DrawGeometry, GridLinesAndTheirPens)
{
    // The expected count per direction is ten times the smaller sub-division count plus one. 399 ×
    // 2500 has none on its short side, so 11 lines remain; 1000 × 2000 gets the 5 of its width, so
    // 51.
    const struct {
        Rect r;
        size_t perDirection;
        unsigned mainEvery;   // 0: every line main
    } cases[] = {
        {{0, 0, 300, 300}, 11, 0},
        {{0, 0, 1200, 500}, 21, 2},    // counts 5 and 2: the smaller, 2
        {{0, 0, 2500, 2500}, 101, 10},
        {{0, 0, 399, 2500}, 11, 0},
        {{0, 0, 1000, 2000}, 51, 5},
    };
    for (const auto& c : cases) {
        const std::vector<GridLine> lines = GridLines(c.r);
        ASSERT_EQ(lines.size(), 2 * c.perDirection) << c.r.width;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The vertical lines start again at index 0, so the main-line pattern is checked
            // separately for each direction.
            const size_t index = i % c.perDirection;
            EXPECT_EQ(lines[i].main, c.mainEvery == 0 || index % c.mainEvery == 0) << c.r.width << " line " << i;
        }
    }
}

TEST(DrawGeometry, GridLinesSpreadOverTheRectangle)
{
    const std::vector<GridLine> lines = GridLines({5, 7, 300, 201});
    ASSERT_EQ(lines.size(), 22u);
    // Horizontal: y = 7 + i × 200 / 10, across the whole width.
    EXPECT_EQ(lines[0].line, (Line{{5, 7}, {304, 7}}));
    EXPECT_EQ(lines[1].line, (Line{{5, 27}, {304, 27}}));
    EXPECT_EQ(lines[10].line, (Line{{5, 207}, {304, 207}}));
    // Vertical: x = 5 + i × 299 / 10, one row short at the top but the last.
    EXPECT_EQ(lines[11].line, (Line{{5, 8}, {5, 207}}));
    // 299 / 10 is cut to 29, hence x = 5 + 29 = 34.
    EXPECT_EQ(lines[12].line, (Line{{34, 8}, {34, 207}}));
    EXPECT_EQ(lines[21].line, (Line{{304, 7}, {304, 208}}));
    EXPECT_TRUE(GridLines({0, 0, 0, 100}).empty());
}

TEST(DrawGeometry, Markers)
{
    const auto cross = CrossMarkerLines({10, 20});
    EXPECT_EQ(cross[0], (Line{{5, 20}, {16, 20}}));
    EXPECT_EQ(cross[1], (Line{{10, 15}, {10, 26}}));

    // Here the bars are 50 × 22 / 100 = 11 rows apart, and the half widths are 6 and 3 from a half
    // of 10. The middle bar thus covers columns 3 to 15 and ends at 16.
    const GroundMarker ground = GroundMarkerLines({0, 0, 20, 50});
    EXPECT_EQ(ground.lines[0], (Line{{9, 0}, {9, 27}}));    // stem
    EXPECT_EQ(ground.lines[1], (Line{{0, 27}, {19, 27}}));  // full bar
    EXPECT_EQ(ground.lines[2], (Line{{3, 38}, {16, 38}}));  // middle bar
    EXPECT_EQ(ground.lines[3], (Line{{6, 49}, {13, 49}}));  // short bar
    EXPECT_EQ(ground.connection, (Point{9, 0}));
    // Moving the rectangle must move the symbol with it: (200 − 1 + 20) / 2 = 109.
    EXPECT_EQ(GroundMarkerLines({100, 200, 20, 50}).connection, (Point{109, 200}));
}

TEST(DrawGeometry, RangeBar)
{
    // Frame 104 × 20 at (10, 10): inner (12, 12, 100, 16), d = 99.
    const Rect frame{10, 10, 104, 20};
    const Rect leftMarker{11, 12, 2, 16};
    const Rect rightMarker{112, 12, 2, 16};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are multiplied by 99 and truncated: start 0.5 gives 49, so a range of no length
    // still shows one pixel at 12 + 49 = 61.
    const struct {
        double length, start;
        std::optional<Rect> bar, left, right;
    } cases[] = {
        {1, 0, Rect{12, 12, 100, 16}, {}, {}},               // the whole inner rectangle
        {1, -0.5, Rect{12, 12, 50, 16}, leftMarker, {}},     // the left half, reaching past the left
        {1, 2, {}, {}, rightMarker},                         // wholly past the right
        {1, -1, Rect{12, 12, 1, 16}, leftMarker, {}},        // ends at 0: one pixel
        {0.2, -1, {}, leftMarker, {}},                       // wholly past the left
        {0.5, 0.75, Rect{86, 12, 26, 16}, {}, rightMarker},
        {3, -1, Rect{12, 12, 100, 16}, leftMarker, rightMarker},
        {0, 0.5, Rect{61, 12, 1, 16}, {}, {}},
        {inf, 0, Rect{12, 12, 100, 16}, {}, rightMarker},
        {1, -inf, {}, leftMarker, {}},
        {-0.1, 0, {}, {}, {}},                               // negative length: frame only
        {nan, 0, {}, {}, {}},
        {1, nan, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const RangeBar bar = LayOutRangeBar(frame, c.length, c.start);
        EXPECT_EQ(bar.bar, c.bar) << c.length << " from " << c.start;
        EXPECT_EQ(bar.leftMarker, c.left) << c.length << " from " << c.start;
        EXPECT_EQ(bar.rightMarker, c.right) << c.length << " from " << c.start;
        // InRange has to agree with the markers even where no bar is drawn, as for a negative
        // length.
        EXPECT_EQ(bar.InRange(), !c.left && !c.right);
    }
    // Four pixels high or wide: only the frame.
    for (const Rect& thin : {Rect{0, 0, 100, 4}, Rect{0, 0, 4, 100}}) {
        const RangeBar bar = LayOutRangeBar(thin, 1, 0);
        EXPECT_FALSE(bar.bar);
        EXPECT_TRUE(bar.InRange());
    }
    // One inner column: every position is that column.
    EXPECT_EQ(LayOutRangeBar({0, 0, 5, 10}, 1, inf).bar, (Rect{2, 2, 1, 6}));
}

} // namespace
} // namespace zk
