/*
 * Checks the wide-text building functions with small literal texts whose results can be worked out
 * by hand. Single cases run as a sequence on one string, so each expectation there depends on the
 * calls before it. Table rows start from a fresh copy and are independent of each other. The edge
 * cases covered include starts past the end, null and empty input, zero limits and odd splits.
 */
#include "zk/wide_text/wide_text_build.h"

#include "zk/format/value_format.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zk {
namespace {

TEST(WideTextBuild, SubRangesFromOtherTexts)
{
    std::wstring text = L"ab";
    AppendRange(text, L"xyz", 1, 5);
    EXPECT_EQ(text, L"abyz");
    // Position 3 equals the size of xyz, the first start that adds nothing.
    AppendRange(text, L"xyz", 3, 1);
    EXPECT_EQ(text, L"abyz");
    InsertRange(text, 2, L"-+-", 1, 1);
    EXPECT_EQ(text, L"ab+yz");
    // Here the target position is out of range, 9 in a text of 5 units, and the insertion is
    // dropped.
    InsertRange(text, 9, L"!", 0, 1);
    EXPECT_EQ(text, L"ab+yz");
    ReplaceRange(text, 2, 1, L"<=>", 0, 3);
    EXPECT_EQ(text, L"ab<=>yz");
    // The null pointer becomes an empty view, and assigning from that keeps the old text.
    AssignRange(text, NullSafe(nullptr), 0, 3);
    EXPECT_EQ(text, L"ab<=>yz");
    AssignRange(text, NullSafe(L"new"), 1, 1);
    EXPECT_EQ(text, L"e");

    // Both conditional functions must leave the empty text alone. The unconditional ones then
    // build on that same string.
    std::wstring empty;
    AppendIfNotEmpty(empty, L", ");
    PrependIfNotEmpty(empty, L"> ");
    EXPECT_EQ(empty, L"");
    AppendRepeated(empty, 3, L'*');
    PrependChar(empty, L'[');
    AppendChar(empty, L']');
    EXPECT_EQ(empty, L"[***]");
}

TEST(WideTextBuild, ReplacesOccurrencesLeftToRight)
{
    struct Row {
        std::wstring text;
        std::wstring pattern;
        std::wstring replacement;
        std::size_t max;
        Case mode;
        std::wstring expected;
        std::size_t count;
    };
    // The aaa row shows that matches do not overlap: the first takes two units and the single a
    // left over is too short. The xABab row ignores case but stops after one match, so the later
    // ab stays.
    const Row rows[] = {
        {L"ababab", L"ab", L"x", 2, Case::kSensitive, L"xxab", 2},
        {L"aaa", L"aa", L"b", 5, Case::kSensitive, L"ba", 1},
        {L"AbaB", L"ab", L"-", 5, Case::kIgnore, L"--", 2},
        {L"xABab", L"ab", L"-", 1, Case::kIgnore, L"x-ab", 1},
        {L"abc", L"b", L"bb", 5, Case::kSensitive, L"abbc", 1}, // inserted text is not searched
        {L"abc", L"", L"x", 5, Case::kSensitive, L"abc", 0},
        {L"ab", L"abc", L"x", 5, Case::kSensitive, L"ab", 0},
        {L"abab", L"ab", L"x", 0, Case::kSensitive, L"abab", 0},
    };
    for (const auto& row : rows) {
        std::wstring text = row.text;
        const std::size_t count = ReplaceOccurrences(text, row.pattern, row.replacement, row.max, row.mode);
        EXPECT_EQ(text, row.expected) << text.c_str();
        EXPECT_EQ(count, row.count) << text.c_str();
    }

    std::wstring all = L"a.b.c";
    EXPECT_EQ(ReplaceAll(all, L".", L"::"), 2u);
    EXPECT_EQ(all, L"a::b::c");
    // ReplaceAll is case-sensitive, so a does not match A, and an empty pattern counts zero
    // matches.
    std::wstring kept = L"A.b";
    EXPECT_EQ(ReplaceAll(kept, L"a", L"x"), 0u);
    EXPECT_EQ(ReplaceAll(kept, L"", L"x"), 0u);
    EXPECT_EQ(kept, L"A.b");
}

TEST(WideTextBuild, TrimsPadsAndShortens)
{
    std::wstring text = L" \tab c\t ";
    TrimEnd(text, L" \t");
    EXPECT_EQ(text, L" \tab c");
    Trim(text, L" \t");
    EXPECT_EQ(text, L"ab c");
    // A text made up only of trimmed units must end up empty.
    std::wstring blanks = L"   ";
    Trim(blanks, L" ");
    EXPECT_EQ(blanks, L"");

    struct Pad {
        PadPlace place;
        std::wstring expected;
    };
    // Three units are missing in each case. kSplit puts 1 in front and 2 behind, and kMiddle
    // inserts at index 2 / 2 = 1.
    for (const Pad& pad : {Pad{PadPlace::kFront, L"***ab"}, Pad{PadPlace::kBack, L"ab***"},
                           Pad{PadPlace::kSplit, L"*ab**"}, Pad{PadPlace::kMiddle, L"a***b"}}) {
        std::wstring padded = L"ab";
        EXPECT_TRUE(PadTo(padded, 5, L'*', pad.place));
        EXPECT_EQ(padded, pad.expected);
        // The text now has exactly 5 units, so a second call has nothing to do and reports false.
        EXPECT_FALSE(PadTo(padded, 5, L'*', pad.place));
    }

    struct Cut {
        CutPlace place;
        std::size_t length;
        std::wstring expected;
    };
    // Markers count towards the length, so a cut to 4 with kBothEnds leaves two original units.
    // Length 1 in the middle leaves the marker alone, and length 0 leaves no room even for that.
    const Cut cuts[] = {
        {CutPlace::kEnd, 4, L"abc~"},      {CutPlace::kFront, 4, L"~def"},
        {CutPlace::kBothEnds, 4, L"~cd~"}, {CutPlace::kBothEnds, 3, L"~c~"},
        {CutPlace::kMiddle, 4, L"a~ef"},   {CutPlace::kMiddle, 1, L"~"},
        {CutPlace::kEnd, 0, L""},
    };
    for (const auto& cut : cuts) {
        std::wstring shortened = L"abcdef";
        EXPECT_TRUE(ShortenTo(shortened, cut.length, L'~', cut.place));
        EXPECT_EQ(shortened, cut.expected) << static_cast<int>(cut.place) << " to " << cut.length;
    }
    std::wstring shortText = L"abc";
    EXPECT_FALSE(ShortenTo(shortText, 3, L'~', CutPlace::kEnd));

    // The first call has to shorten and the second to pad, so each leaves its other fill or marker
    // argument unused.
    std::wstring sized = L"abcdef";
    SetLength(sized, 4, L' ', PadPlace::kBack, L'~', CutPlace::kEnd);
    EXPECT_EQ(sized, L"abc~");
    SetLength(sized, 6, L'.', PadPlace::kFront, L'~', CutPlace::kEnd);
    EXPECT_EQ(sized, L"..abc~");
}

TEST(WideTextBuild, EnclosesOnlyWhatIsMissing)
{
    struct Row {
        std::wstring text;
        EncloseMode mode;
        std::wstring expected;
    };
    // A lone quote is taken as the opening and gains a closing, while the empty text gains both.
    const Row rows[] = {
        {L"x", EncloseMode::kAlways, L"\"x\""},
        {L"\"x\"", EncloseMode::kAlways, L"\"\"x\"\""},
        {L"\"x", EncloseMode::kOnlyMissing, L"\"x\""},
        {L"x\"", EncloseMode::kOnlyMissing, L"\"x\""},
        {L"\"", EncloseMode::kOnlyMissing, L"\"\""},
        {L"", EncloseMode::kOnlyMissing, L"\"\""},
    };
    for (const auto& row : rows) {
        std::wstring text = row.text;
        Enclose(text, L'"', L'"', row.mode);
        EXPECT_EQ(text, row.expected) << row.text.c_str();
    }
    std::wstring text = L"(a)";
    EXPECT_TRUE(IsEnclosed(text, L'(', L')'));
    // One character cannot serve as both ends, even when open and close are equal.
    EXPECT_FALSE(IsEnclosed(L"(", L'(', L'('));
    EXPECT_TRUE(RemoveEnclosing(text, L'(', L')'));
    EXPECT_EQ(text, L"a");
    // The parentheses are already gone, so nothing is removed and the result is false.
    EXPECT_FALSE(RemoveEnclosing(text, L'(', L')'));
}

TEST(WideTextBuild, GeneratedTextsAndBufferCopies)
{
    // A fixed seed makes the draws repeatable with the same C library.
    std::srand(7);
    const std::wstring random = RandomText(200, L'a', L'c');
    ASSERT_EQ(random.size(), 200u);
    EXPECT_EQ(random.find_first_not_of(L"abc"), std::wstring::npos);
    EXPECT_NE(random.find(L'c'), std::wstring::npos);   // the high end is inclusive
    EXPECT_EQ(RandomText(5, L'c', L'c'), L"");
    EXPECT_EQ(CodeUnitRange(L'x', L'z'), L"xyz");

    wchar_t buffer[4] = {L'#', L'#', L'#', L'#'};
    // Four units of buffer leave room for three and the NUL, although n asks for 10. The returned
    // 4 includes the NUL.
    EXPECT_EQ(CopyToBuffer(L"abcdef", 1, 10, buffer, 4), 4u);
    EXPECT_EQ(std::wstring(buffer), L"bcd");
    EXPECT_EQ(CopyToBuffer(L"abcdef", 2, 1, buffer, 4), 2u);
    EXPECT_EQ(std::wstring(buffer), L"c");
    // A start past the end still writes the NUL, which clears the c left by the previous copy, and
    // returns 1.
    EXPECT_EQ(CopyToBuffer(L"abc", 5, 2, buffer, 4), 1u);
    EXPECT_EQ(std::wstring(buffer), L"");
    // With size 0 there is no room even for the NUL, so 0 means nothing was written.
    EXPECT_EQ(CopyToBuffer(L"abc", 0, 2, buffer, 0), 0u);
    EXPECT_EQ(CopyToBuffer(L"abc", 0, 2, nullptr, 4), 0u);
}

} // namespace
} // namespace zk
