/*
 * Checks the strip cutting, the bar height and the whole layout, each with hand-computed
 * rectangles. Beyond those, Uncovered walks every pixel of the client area and demands that
 * exactly one strip contains it, which catches both holes and overlaps that the listed rectangles
 * would miss. The last test feeds extreme settings through the same tiling check.
 */
#include "zk/controls/bar_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace zk {
namespace {

TEST(SplitRect, CutsAStripOffOneSide)
{
    struct Case {
        Rect (*split)(Rect&, int32_t);
        int32_t amount;
        Rect strip;
        Rect rest;
    };
    const Rect r{10, 20, 20, 40};
    // A refused amount (30 of 20, 0 or -3) returns an empty strip at the top left corner, even for
    // a right or bottom cut, and leaves the rest equal to r. An amount equal to the full width is
    // still allowed and leaves a rest of width 0.
    const Case cases[] = {
        {SplitRectLeft, 5, {10, 20, 5, 40}, {15, 20, 15, 40}},
        {SplitRectRight, 5, {25, 20, 5, 40}, {10, 20, 15, 40}},
        {SplitRectTop, 5, {10, 20, 20, 5}, {10, 25, 20, 35}},
        {SplitRectBottom, 5, {10, 55, 20, 5}, {10, 20, 20, 35}},
        {SplitRectRight, 30, {10, 20, 0, 0}, r},
        {SplitRectRight, 20, {10, 20, 20, 40}, {10, 20, 0, 40}},
        {SplitRectTop, 0, {10, 20, 0, 0}, r},
        {SplitRectBottom, -3, {10, 20, 0, 0}, r},
    };
    for (const Case& c : cases) {
        Rect rest = r;
        EXPECT_EQ(c.split(rest, c.amount), c.strip) << c.amount;
        EXPECT_EQ(rest, c.rest) << c.amount;
    }
}

TEST(BarLayout, BarHeightIsTheValueShareOfTheAvailableHeight)
{
    struct Case {
        int32_t value;
        uint32_t maximum;
        int32_t available;
        int32_t expected;
    };
    // -1 counts as a huge unsigned value and fills the bar, 1 of 3 is cut down to 33, and the
    // 2147483647 row needs a product far beyond 32 bits.
    const Case cases[] = {
        {5000, 10000, 100, 50},  {10000, 10000, 100, 100}, {20000, 10000, 100, 100}, {-1, 10000, 100, 100},
        {0, 0xFFFFFFFFu, 100, 0}, {7, 0, 100, 0},          {2147483647, 2147483647, 2000000, 2000000},
        {1, 3, 100, 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarHeight(c.value, c.maximum, c.available), c.expected) << c.value << "/" << c.maximum;
}

// Pixels of the client area that no strip covers, or that two strips cover.
int Uncovered(const Rect& client, const BarLayout& l)
{
    const std::vector<Rect> strips = {l.text, l.bar, l.topMargin, l.gap, l.bottomMargin,
                                      l.leftOfBar, l.leftOfText, l.rightOfBar, l.rightOfText};
    int faults = 0;
    for (int y = client.y; y < client.y + client.height; ++y)
        for (int x = client.x; x < client.x + client.width; ++x) {
            int hits = 0;
            for (const Rect& r : strips)
                hits += x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
            faults += hits != 1;
        }
    return faults;
}

TEST(BarLayout, StripsOfTypicalLayouts)
{
    struct Case {
        Rect client;
        int32_t tw, th;
        BarSettings settings;
        Rect bar, text, topMargin;
    };
    BarSettings half;
    half.maximum = 10000;
    half.value = 5000;
    BarSettings right = half;
    right.alignment = BarTextAlignment::kRight;
    BarSettings left = half;
    left.alignment = BarTextAlignment::kLeft;
    BarSettings full = half;
    full.value = 10000;
    // First row from the bottom up: the margin ends at 185, the bar of 135 / 2 = 67 starts at 118,
    // the gap at 103 and the text at 83, which leaves 83 for the top strip. At a height of 60 only
    // 60 - 15 - 20 = 25 is available, so the bar is 12 high.
    const Case cases[] = {
        // 200 high: margins 15, gap 15, text 20, 135 left for the bar.
        {{0, 0, 100, 200}, 30, 20, half, {20, 118, 60, 67}, {35, 83, 30, 20}, {0, 0, 100, 83}},
        {{0, 0, 100, 200}, 30, 20, right, {20, 118, 60, 67}, {55, 83, 30, 20}, {0, 0, 100, 83}},
        {{0, 0, 100, 200}, 30, 20, left, {20, 118, 60, 67}, {15, 83, 30, 20}, {0, 0, 100, 83}},
        {{0, 0, 100, 200}, 30, 20, full, {20, 50, 60, 135}, {35, 15, 30, 20}, {0, 0, 100, 15}},
        // Too low for margins: the top strip spans the whole width.
        {{0, 0, 100, 60}, 30, 20, half, {20, 48, 60, 12}, {35, 13, 30, 20}, {0, 0, 100, 13}},
        // Empty text: the whole height between the margins is the bar's.
        {{0, 0, 100, 200}, 0, 0, half, {20, 100, 60, 85}, {0, 0, 0, 0}, {0, 0, 100, 100}},
        // Narrow bar: no side strips.
        {{0, 0, 60, 200}, 10, 20, half, {0, 118, 60, 67}, {25, 83, 10, 20}, {0, 0, 60, 83}},
    };
    for (const Case& c : cases) {
        BarLayout l;
        ASSERT_TRUE(LayOutBar(c.client, c.tw, c.th, c.settings, l));
        EXPECT_EQ(l.bar, c.bar) << c.client.height << " " << c.tw;
        // With empty text the strip is just a placeholder at the corner of the remaining area, so
        // its position is not compared.
        if (c.tw > 0) {
            EXPECT_EQ(l.text, c.text) << c.client.height << " " << c.tw;
        }
        EXPECT_EQ(l.topMargin, c.topMargin) << c.client.height << " " << c.tw;
        EXPECT_EQ(Uncovered(c.client, l), 0) << c.client.height << " " << c.tw;
    }
}

TEST(BarLayout, NegativeSizesFailAndHugeValuesStayInside)
{
    BarLayout l;
    EXPECT_FALSE(LayOutBar({0, 0, -1, 10}, 1, 1, BarSettings{}, l));
    EXPECT_FALSE(LayOutBar({0, 0, 10, 10}, -1, 1, BarSettings{}, l));
    // The border is too large for margins, the gap leaves no height for the bar, and the negative
    // text border counts as 0. Only the text row and its left strip remain, and the top strip
    // takes the other 70 rows.
    BarSettings s;
    s.maximum = 1;
    s.value = 2147483647;
    s.borderHeight = 2147483647;
    s.centreGapHeight = 2147483647;
    s.barBorderWidth = 2147483647;
    s.textBorderWidth = -2147483647;
    s.alignment = BarTextAlignment::kRight;
    ASSERT_TRUE(LayOutBar({0, 0, 50, 80}, 10, 10, s, l));
    EXPECT_EQ(Uncovered({0, 0, 50, 80}, l), 0);
    // 0x900 contains 0x100 but not 0x200; other bits are ignored.
    EXPECT_EQ(BarAlignmentFromFlags(0x900), BarTextAlignment::kCentre);
    EXPECT_EQ(BarAlignmentFromFlags(0x200), BarTextAlignment::kRight);
    EXPECT_EQ(BarAlignmentFromFlags(0), BarTextAlignment::kLeft);
}

} // namespace
} // namespace zk
