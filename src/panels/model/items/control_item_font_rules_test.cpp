/*
 * Checks the font size calculation with a table of base size, asked size, scale and share,
 * covering the lower limit, the fallback to the base size, rounding and the upper limit.
 */
#include "panels/model/items/control_item_font_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace panels {
namespace {

TEST(ControlItemFontRules, ScaledSizeNeverFallsBelowItsShareOfTheBase)
{
    struct Case {
        int32_t base, asked;
        double scale, share;
        int32_t size;
    };
    // Size 9 at 1.25 gives 11.25, plus 0.5 truncated 11; at 1.5 it gives 13.5 and so 14. Base 11
    // with share 0.8 has a floor of 8, which beats the 6 that 12 at 0.5 would give.
    const std::vector<Case> cases = {
        {10, 20, 0.1, kTextSmallestFontShare, 7},
        {10, 20, 0.1, kStatusSmallestFontShare, 8},
        {10, 20, 1.0, kTextSmallestFontShare, 20},
        {10, 0, 1.0, kTextSmallestFontShare, 10},
        {10, 0, 2.0, kStatusSmallestFontShare, 20},
        {10, -5, 0.5, kTextSmallestFontShare, 7},
        {9, 9, 1.25, kTextSmallestFontShare, 11},
        {9, 9, 1.5, kTextSmallestFontShare, 14},
        {11, 12, 0.5, kStatusSmallestFontShare, 8},
        {10, 20, 1e300, kTextSmallestFontShare, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.asked << " " << c.scale << " " << c.share);
        EXPECT_EQ(ScaledPointSize(c.base, c.asked, c.scale, c.share), c.size);
    }
}

} // namespace
} // namespace panels
