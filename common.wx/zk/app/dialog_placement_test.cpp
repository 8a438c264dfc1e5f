#include "zk/app/dialog_placement.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(DialogPlacement, WidenedWidth)
{
    EXPECT_EQ(WidenedDialogWidth(100, 200), 200);   // t = 300: (300 + 100) / 2
    EXPECT_EQ(WidenedDialogWidth(301, 200), 301);
    EXPECT_EQ(WidenedDialogWidth(100, 101), 125);   // t = 151: 251 / 2
    EXPECT_EQ(WidenedDialogWidth(0, 0), 0);
}

TEST(DialogPlacement, NearTheParentAndInsideTheDisplay)
{
    const Rect display{0, 0, 1920, 1040};
    struct Case {
        Rect dialog;
        Rect parent;
        int x;
        int y;
    };
    const Case cases[] = {
        {{0, 0, 300, 200}, {100, 100, 1000, 800}, 500, 400},     // middle less 100
        {{0, 0, 300, 200}, {100, 100, 100, 100}, 120, 120},      // at least 20 inside
        {{0, 0, 300, 200}, {1700, 900, 400, 400}, 1570, 790},    // pulled back: 50 inside
        {{0, 0, 1900, 1200}, {100, 100, 1000, 800}, 0, 0},       // larger than the display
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
