/*
 * Checks the dialog arithmetic with tables of rectangles and hand-computed results, from the
 * widened width to the proposed position and the one pulled back from the edges. Output variables
 * start at values that no case expects, or that must survive a refusal, so both a missing and an
 * unwanted write show up.
 */
#include "zk/app/dialog_placement.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(DialogPlacement, WidenedWidth)
{
    EXPECT_EQ(WidenedDialogWidth(100, 200), 200);   // t = 300: (300 + 100) / 2
    // 301 is already above the target of 300, so it stays.
    EXPECT_EQ(WidenedDialogWidth(301, 200), 301);
    EXPECT_EQ(WidenedDialogWidth(100, 101), 125);   // t = 151: 251 / 2
    EXPECT_EQ(WidenedDialogWidth(0, 0), 0);
    // The target is 600, and halfway from 300 to it is 450.
    EXPECT_EQ(WidenedDialogWidth(300, 400), 450);
    EXPECT_EQ(WidenedDialogWidth(700, 400), 700);
}

TEST(DialogPlacement, ProposedOverTheParent)
{
    const Rect display{0, 0, 1920, 1040};
    // The third case proposes 1800 + 200 - 100 = 1900 and is held at 1920 - 101 = 1819. The last
    // has the smallest area accepted: its limit 100 + 100 - 101 = 99 lies left of the area itself.
    const struct {
        Rect parent;
        Rect area;
        int x, y;
    } cases[] = {
        {{10, 10, 1000, 700}, display, 410, 260},        // middle less 100
        {{10, 10, 100, 100}, display, 30, 30},           // at least 20 inside the parent
        {{1800, 950, 400, 400}, display, 1819, 939},     // 101 pixels left inside the area
        {{-900, -900, 200, 200}, display, 0, 0},
        {{10, 10, 1000, 700}, {100, 100, 100, 100}, 99, 99},  // the right edge wins
    };
    for (const auto& c : cases) {
        int x = -1;
        int y = -1;
        ASSERT_TRUE(ComputeDialogPosition(c.parent, c.area, x, y));
        EXPECT_EQ(x, c.x) << c.parent.x;
        EXPECT_EQ(y, c.y) << c.parent.x;
    }
    // One side of 99 is enough to refuse, whichever side it is.
    for (const Rect& small : {Rect{0, 0, 99, 500}, Rect{0, 0, 500, 99}}) {
        int x = 7;
        int y = 7;
        EXPECT_FALSE(ComputeDialogPosition({0, 0, 50, 50}, small, x, y));
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 7);
    }
}

TEST(DialogPlacement, PulledBackFiftyPixelsInside)
{
    const Rect display{0, 0, 1920, 1040};
    // In the third case 1800 is proposed, then 1920 - 50 - 1 - 300 = 1569 limits it. In the fourth
    // the same limit is 1920 - 50 - 1 - 1869 = 0.
    const struct {
        Rect dialog;
        Rect parent;
        int x, y;
    } cases[] = {
        {{0, 0, 300, 200}, {100, 100, 1000, 800}, 500, 400},     // fits: stays
        {{0, 0, 600, 200}, {1600, 10, 400, 600}, 1269, 210},     // 1700 proposed: 1920 - 50 - 1 - 600
        {{0, 0, 300, 200}, {1700, 900, 400, 400}, 1569, 789},
        {{0, 0, 1869, 989}, {0, 0, 400, 400}, 0, 0},             // exactly fits the shrunk area
        {{0, 0, 1900, 1200}, {100, 100, 1000, 800}, 0, 0},       // larger: title bar stays reachable
    };
    for (const auto& c : cases) {
        int x = -1;
        int y = -1;
        ASSERT_TRUE(PlaceDialogNearParent(c.dialog, c.parent, display, x, y));
        EXPECT_EQ(x, c.x) << c.parent.x;
        EXPECT_EQ(y, c.y) << c.parent.x;
    }
    int x = 7;
    int y = 7;
    EXPECT_FALSE(PlaceDialogNearParent({0, 0, 10, 10}, {0, 0, 50, 50}, {0, 0, 99, 500}, x, y));
    EXPECT_EQ(x, 7);
}

} // namespace
} // namespace zk
