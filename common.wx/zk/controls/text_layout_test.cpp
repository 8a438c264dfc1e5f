/*
 * Checks line splitting and tip placement with a measure of ten pixels a character, so each
 * expected break can be worked out by counting characters.
 */
#include "zk/controls/text_layout.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

// Ten pixels a character.
int TenEach(std::wstring_view text)
{
    return static_cast<int>(text.size()) * 10;
}

using Lines = std::vector<std::wstring>;

TEST(TextLayout, TipLinesBreakOnlyAtLineFeeds)
{
    EXPECT_EQ(SplitTipLines(L"two\nwords", TenEach), (Lines{L"two", L"words"}));
    EXPECT_EQ(SplitTipLines(L"ends\n", TenEach), (Lines{L"ends", L""}));
    EXPECT_EQ(SplitTipLines(L"", TenEach), (Lines{L""}));
    // 3300 characters measure 33000 pixels, past the limit of 32000, so the next blank closes the
    // line and is dropped. The tab later on stays, because "and" measures only 30.
    const std::wstring longLine(3300, L'w');
    EXPECT_EQ(SplitTipLines(longLine + L" and\tmore", TenEach), (Lines{longLine, L"and\tmore"}));
    const std::wstring shortWords = L"many short words on one line";
    EXPECT_EQ(SplitTipLines(shortWords, TenEach), (Lines{shortWords}));
}

TEST(TextLayout, TipGoesBelowTheAreaAboveWhenThereIsRoomAndNeverPastTheRightEdge)
{
    const Size parent{400, 300};
    const Size tip{100, 50};
    const struct {
        Rect area;
        Point at;
    } cases[] = {
        {{50, 50, 40, 20}, {30, 89}},     // below the grown area
        {{50, 240, 40, 20}, {30, 170}},   // near the bottom: above
        {{50, 40, 40, 240}, {30, 299}},   // no room above: stays below and overflows
        {{350, 50, 40, 20}, {300, 89}},   // right edge met
        {{0, 0, 0, 0}, {-20, 19}},
    };
    // Near the bottom, the grown area {30, 220, 80, 60} puts the tip at 279, and 279 + 50 passes
    // 300, so it moves up to 220 - 50 = 170. In the third case the grown area starts at row 20,
    // less than the tip's height of 50, so the tip stays below.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceTip(c.area, tip, parent), c.at) << c.area.x << ',' << c.area.y;
}

TEST(TextLayout, MessagesWrapAtTheLastBlankBeforeTheMaximum)
{
    EXPECT_EQ(WrapTextLines(L"a\n\nb", -1, TenEach), (Lines{L"a", L"", L"b"}));
    EXPECT_EQ(WrapTextLines(L"one two three four", -1, TenEach), (Lines{L"one two three four"}));
    EXPECT_EQ(WrapTextLines(L"one two three four", 80, TenEach), (Lines{L"one two", L"three", L"four"}));
    // The long word breaks at the first blank after it, as there is no earlier one.
    EXPECT_EQ(WrapTextLines(L"unbreakable word", 50, TenEach), (Lines{L"unbreakable", L"word"}));
    EXPECT_EQ(WrapTextLines(L"x\n", 50, TenEach), (Lines{L"x", L""}));
}

} // namespace
} // namespace zk
