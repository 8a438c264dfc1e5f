/*
 * Tables of made-up work areas and rectangles check the placement arithmetic alone, so no window
 * or real display is needed. Each row gives an input and the expected result, and its text is
 * printed on a failure. A rectangle's right and bottom edges are its start plus its size, which is
 * how the expected corners are derived.
 */
#include "zkx/widgets/display_fit.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

TEST(DisplayFit, WindowsAreKeptInsideOneWorkArea)
{
    // Two side-by-side displays with task bars at the bottom.
    const std::vector<wxRect> areas = {wxRect(0, 0, 1920, 1040), wxRect(1920, 0, 1280, 984)};
    // The first area doubles as the fallback, so a window touching nothing lands at (0 + 10, 0 +
    // 10).
    const wxRect fallback = areas[0];
    const struct {
        const char* what;
        wxRect window;
        // An index into the areas, or -1 when no area holds the reference.
        int reference;
        wxPoint at;
    } cases[] = {
        {"inside the first stays", {100, 100, 300, 200}, -1, {100, 100}},
        {"inside the second stays", {2000, 100, 300, 200}, -1, {2000, 100}},
        {"inside an earlier area stays even with a reference", {100, 100, 300, 200}, 1, {100, 100}},
        {"beyond the right edge of the last", {3100, 100, 300, 200}, -1, {2900, 100}},
        {"below the bottom", {100, 1000, 300, 200}, -1, {100, 840}},
        {"across both goes into the first it touches", {1800, 100, 300, 200}, -1, {1620, 100}},
        {"across both with the second as reference", {1800, 100, 300, 200}, 1, {1920, 100}},
        {"left of everything", {-500, 100, 300, 200}, 0, {0, 100}},
        {"larger than the area ends top left", {500, 500, 2500, 1500}, 0, {0, 0}},
        {"touching nothing goes into the fallback", {5000, 5000, 100, 100}, -1, {10, 10}},
    };
    // Two rows with numbers: a window at x 3100 and 300 wide would end at 3400, but the second
    // area ends at 1920 + 1280 = 3200, so x becomes 2900. The window from 1800 to 2100 touches
    // both areas; the first one gives 1920 - 300 = 1620, the second as reference gives its left
    // edge, 1920.
    for (const auto& c : cases)
        EXPECT_EQ(FitRectIntoWorkAreas(c.window, areas, c.reference, fallback), c.at) << c.what;
}

TEST(DisplayFit, ReferenceIsTheLastAreaHoldingItWhole)
{
    // The third area overlaps the first, so a small rectangle near the origin lies in both and the
    // higher index wins. The one starting at x 1900 crosses the border at 1920 and has no area to
    // itself.
    const std::vector<wxRect> areas = {wxRect(0, 0, 1920, 1040), wxRect(1920, 0, 1280, 984), wxRect(0, 0, 800, 600)};
    EXPECT_EQ(FindReferenceDisplay(wxRect(10, 10, 100, 20), areas), 2);
    EXPECT_EQ(FindReferenceDisplay(wxRect(1000, 10, 100, 20), areas), 0);
    EXPECT_EQ(FindReferenceDisplay(wxRect(1900, 10, 100, 20), areas), -1);
}

TEST(DisplayFit, AWindowIsCappedToTheAreaAndMovedIntoIt)
{
    // A laptop's work area below a 24-pixel panel.
    const wxRect area(0, 24, 1366, 744);
    const struct {
        const char* what;
        wxRect window;
        wxRect fitted;
    } cases[] = {
        {"inside stays", {100, 100, 600, 400}, {100, 100, 600, 400}},
        {"kept from a larger screen is capped", {0, 24, 1920, 1176}, {0, 24, 1366, 744}},
        {"hanging off the bottom moves up", {200, 600, 600, 400}, {200, 368, 600, 400}},
        {"taller than the area and low down", {200, 500, 600, 900}, {200, 24, 600, 744}},
        {"beyond the right edge moves left", {1200, 100, 600, 400}, {766, 100, 600, 400}},
        {"above and left of the area", {-50, 0, 600, 400}, {0, 24, 600, 400}},
    };
    // The area ends at 24 + 744 = 768 and 1366. A height of 400 therefore moves up to y 368, and a
    // width of 600 moves left to x 766. A height of 900 is cut to 744 first, which leaves 24 as
    // the one possible y.
    for (const auto& c : cases)
        EXPECT_EQ(FitRectIntoArea(c.window, area), c.fitted) << c.what;
}

} // namespace
} // namespace zkx
