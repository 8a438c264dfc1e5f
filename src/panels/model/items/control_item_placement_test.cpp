#include "panels/model/items/control_item_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using panels::ItemOffset;
using panels::ItemSize;
using panels::PlacementOffset;

struct PlacementCase {
    int x;
    int y;
    ItemSize size;
    double scale;
    const wchar_t* anchor;
    ItemOffset expected;
};

TEST(ControlItemPlacement, AnchorWordsMoveTheTopLeftCorner)
{
    const PlacementCase cases[] = {
        {100, 50, {21, 11}, 1.0, L"center", {90, 45}},
        {100, 100, {40, 20}, 1.0, L"bottom right", {60, 80}},
        {100, 100, {40, 20}, 1.0, L"right center", {60, 90}},
        {100, 100, {40, 20}, 1.0, L"bottom center", {80, 80}},
        {100, 100, {40, 20}, 1.0, L"top center", {80, 100}},
        {100, 100, {40, 20}, 1.0, L"left center", {100, 90}},
        {100, 100, {40, 20}, 1.0, L"top left", {100, 100}},
        {100, 100, {40, 20}, 1.0, L"", {100, 100}},
        // Words are case-sensitive: a capital is no anchor word.
        {100, 100, {40, 20}, 1.0, L"Center", {100, 100}},
        {100, 100, {40, 20}, 1.0, L"BOTTOM RIGHT", {100, 100}},
        // Substrings count wherever they stand.
        {100, 100, {40, 20}, 1.0, L"xbottomx", {100, 80}},
        // Halves truncate toward zero, the scaled point too.
        {-3, 7, {5, 3}, 0.5, L"center", {-3, 2}},
        {100, 50, {21, 11}, 2.0, L"", {200, 100}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(std::wstring(c.anchor) + L" at " + std::to_wstring(c.x) + L"," + std::to_wstring(c.y));
        EXPECT_EQ(PlacementOffset(c.x, c.y, c.size, c.scale, c.anchor), c.expected);
    }
}

TEST(ControlItemPlacement, ScaledSizeTruncatesAndNoKeepsTheSize)
{
    const ItemSize current{7, 9};
    EXPECT_EQ(panels::ScaledItemSize(101, 33, 0.5, L"", current), (ItemSize{50, 16}));
    EXPECT_EQ(panels::ScaledItemSize(101, 33, 2.0, L"yes", current), (ItemSize{202, 66}));
    EXPECT_EQ(panels::ScaledItemSize(101, 33, 2.0, L"no", current), current);
    // Only the exact word keeps it.
    EXPECT_EQ(panels::ScaledItemSize(101, 33, 2.0, L"No", current), (ItemSize{202, 66}));
}

TEST(ControlItemPlacement, HostileScalesStayInRange)
{
    EXPECT_EQ(panels::ScaleLayoutUnits(-3, 0.5), -1);
    EXPECT_EQ(panels::ScaleLayoutUnits(5, NAN), 0);
    EXPECT_EQ(panels::ScaleLayoutUnits(5, INFINITY), 0);
    EXPECT_EQ(panels::ScaleLayoutUnits(INT_MAX, 4.0), INT_MAX);
    EXPECT_EQ(panels::ScaleLayoutUnits(INT_MIN, 4.0), INT_MIN);
    // A clamped point less a size does not wrap round.
    EXPECT_EQ(PlacementOffset(INT_MIN, INT_MIN, {INT_MAX, INT_MAX}, 1.0, L"bottom right"),
              (ItemOffset{INT_MIN, INT_MIN}));
}

// The origin found from a placed item, taken before a size change, places
// the grown item with its anchor point where it was.
TEST(ControlItemPlacement, OriginFromPositionKeepsTheAnchorPoint)
{
    const ItemOffset origin{300, 200};
    const ItemSize before{40, 20};
    const ItemOffset placed = PlacementOffset(100, 50, before, 1.5, L"bottom right");
    const ItemOffset position{origin.x + placed.x, origin.y + placed.y};
    const ItemOffset found{position.x - placed.x, position.y - placed.y};
    EXPECT_EQ(found, origin);
    const ItemSize grown{61, 33};
    const ItemOffset again = PlacementOffset(100, 50, grown, 1.5, L"bottom right");
    EXPECT_EQ(found.x + again.x + grown.width, position.x + before.width);
    EXPECT_EQ(found.y + again.y + grown.height, position.y + before.height);
}

} // namespace
