/*
 * Checks the window geometry rules with tables of cases and a few single calls. The visibility
 * cases shrink or shift one client area by a single pixel around the part that must be seen, then
 * move a window over two adjoining displays. The usability cases add minimum sizes and extreme
 * stored values on one display. The last two tests pin the group paths, state names and title
 * widths, which are plain mappings.
 */
#include "zk/app/window_geometry.h"

#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace zk {
namespace {

TEST(WindowGeometry, VisibleWhenTheMiddleOverTheTopLiesOnOneArea)
{
    // A window 100 wide at x = 0 and 50 high needs x 20..79 over y 0..39.
    const Rect window{0, 0, 100, 50};
    // The window's fifth is 20, so its core is the half-open span 20 to 80 by 0 to 40. The first
    // area equals it exactly, and the next four each lose one edge.
    const struct {
        Rect area;
        bool visible;
    } cases[] = {
        {{20, 0, 60, 40}, true},
        {{21, 0, 59, 40}, false},   // column 20 missing
        {{20, 0, 59, 40}, false},   // column 79 missing
        {{20, 0, 60, 39}, false},   // row 39 missing
        {{20, 1, 60, 40}, false},   // row 0 missing
        {{-500, -500, 2000, 2000}, true},
        {{0, 0, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRectangleVisible(window, std::vector<Rect>{c.area}), c.visible) << c.area.x << "," << c.area.width;

    // Two displays side by side: on the second, or across the seam.
    const std::vector<Rect> twoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // The core runs from 2260 to 2740, inside the second display, which spans 1920 to 3200.
    EXPECT_TRUE(IsRectangleVisible({2100, 100, 800, 600}, twoScreens));
    // The core, 1760 to 2240, crosses the seam at 1920. Both displays together cover it, but one
    // area has to hold it whole.
    EXPECT_FALSE(IsRectangleVisible({1600, 100, 800, 600}, twoScreens));
    EXPECT_TRUE(IsRectangleVisible({1200, 100, 800, 600}, twoScreens));   // the right fifth hangs over
}

TEST(WindowGeometry, StoredGeometryOnlyWhenUsable)
{
    const std::vector<Rect> screen{{0, 0, 1280, 1024}};
    // A minimum of -1 or 0 sets no limit of its own, so those rows fail or pass by the positive
    // size and the visibility alone. The INT_MAX and INT_MIN rows have edges whose sums would
    // overflow in 32 bits.
    const struct {
        Rect stored;
        int minWidth, minHeight;
        bool usable;
    } cases[] = {
        {{100, 100, 640, 480}, -1, -1, true},
        {{100, 100, 640, 480}, 640, 480, true},
        {{100, 100, 640, 480}, 641, 0, false},    // below the minimum width
        {{100, 100, 640, 480}, 0, 481, false},
        {{100, 100, 0, 480}, -1, -1, false},      // shrunk to nothing
        {{100, 100, 640, -5}, -1, -1, false},
        {{5000, 100, 640, 480}, -1, -1, false},   // on no display
        {{-700, 100, 640, 480}, -1, -1, false},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, -1, -1, false},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, -1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStoredGeometryUsable(c.stored, c.minWidth, c.minHeight, screen), c.usable)
            << c.stored.x << "," << c.stored.width << "," << c.stored.height;
    // With no client area there is nothing to be visible on, so even a sound rectangle is refused.
    EXPECT_FALSE(IsStoredGeometryUsable({100, 100, 640, 480}, -1, -1, {}));
}

TEST(WindowGeometry, GroupFromTheNameOrTheClass)
{
    // The rows cover a real name, the two default names, an empty name, and both empty, which
    // leaves the bare prefix. Dots are kept; only the slashes change.
    const struct {
        const wchar_t* name;
        const wchar_t* className;
        const wchar_t* group;
    } cases[] = {
        {L"MainFrame", L"MainFrame", L"/LastRun/Wnd/MainFrame"},
        {L"SideBar", L"wxPanel", L"/LastRun/Wnd/SideBar"},
        {L"dialog", L"AccessLevelDialog", L"/LastRun/Wnd/AccessLevelDialog"},
        {L"frame", L"ToolFrame", L"/LastRun/Wnd/ToolFrame"},
        {L"", L"wxFrame", L"/LastRun/Wnd/wxFrame"},
        {L"", L"", L"/LastRun/Wnd/"},
        {L"Dialog", L"wxDialog", L"/LastRun/Wnd/Dialog"},
        {L"../side/bar", L"wxPanel", L"/LastRun/Wnd/.._side_bar"},
        {L"a\\b", L"wxPanel", L"/LastRun/Wnd/a_b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowGroupPath(c.name, c.className), c.group) << WideToUtf8(c.name);
}

TEST(WindowGeometry, StateNamesAndTitleWidth)
{
    // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(WindowStateName(WindowState::kNormal), L"normal");
    EXPECT_STREQ(WindowStateName(WindowState::kMaximized), L"maximized");
    EXPECT_STREQ(WindowStateName(WindowState::kIconized), L"iconized");
    EXPECT_STREQ(WindowStateName(WindowState::kFullScreen), L"fullscreen");

    // The title needs 100 + 150 = 250, tried with a width below, at and above it.
    EXPECT_EQ(WidenedToTitleWidth(200, 100), 250);
    EXPECT_EQ(WidenedToTitleWidth(250, 100), 250);
    EXPECT_EQ(WidenedToTitleWidth(400, 100), 400);
}

} // namespace
} // namespace zk
