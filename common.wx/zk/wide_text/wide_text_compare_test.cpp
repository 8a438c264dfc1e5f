/*
 * Checks comparing, prefix matching, list lookup and searching with small literals whose positions
 * can be counted by hand. Many cases sit at a limit: the end of the text, one beyond it, a range
 * that cuts a match, or two candidates of equal rank. The tie cases fix which candidate wins,
 * which callers can notice through the returned index.
 */
#include "zk/wide_text/wide_text_compare.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(WideTextCompare, ComparesFromAPositionByCodeUnits)
{
    struct Row {
        std::wstring text;
        std::size_t pos;
        const wchar_t* other;
        int expected;
    };
    // The fourth and fifth rows mark the border: position 3 of "abc" is an empty tail and equals
    // "", position 4 is beyond the end and does not.
    const Row rows[] = {
        {L"xabc", 1, L"abc", 0},
        {L"xabc", 1, L"abd", -1},
        {L"xabc", 1, L"ab", 1},
        {L"abc", 3, L"", 0},
        {L"abc", 4, L"", -1},          // beyond the end
        {L"abc", 0, nullptr, 1},       // a missing text is empty
        {L"\u00e9", 0, L"z", 1},       // units, not collation
    };
    for (const auto& row : rows)
        EXPECT_EQ(CompareAt(row.text, row.pos, row.other), row.expected) << row.text.c_str() << " at " << row.pos;

    // The limit of 3 hides the differing last units. In the next line the text has just two units,
    // so it is the shorter one and comes first.
    EXPECT_EQ(CompareAt(L"abcX", 0, L"abcY", 3), 0);
    EXPECT_EQ(CompareAt(L"ab", 0, L"abc", 3), -1);
}

TEST(WideTextCompare, IgnoresCaseLikeTheCLibrary)
{
    EXPECT_EQ(CompareNoCase(L"Hello", L"hELLO"), 0);
    EXPECT_EQ(CompareNoCase(L"abc", L"ABD"), -1);
    EXPECT_EQ(CompareNoCase(L"abcd", L"ABC"), 1);
    // Folding to lower case puts "_" (0x5F) below letters, as _wcsicmp does.
    EXPECT_EQ(CompareNoCase(L"_", L"A"), -1);
    EXPECT_TRUE(EqualsNoCaseAt(L"xxKEY", 2, L"key"));
    // Both sides are cut to three units, leaving "KEY" and "key".
    EXPECT_TRUE(EqualsNoCaseAt(L"xxKEYS", 2, L"keyboard", 3));
    EXPECT_FALSE(EqualsNoCaseAt(L"abc", 5, L""));
    EXPECT_EQ(CompareNoCaseAt(L"abc", 5, L""), -1);
    EXPECT_FALSE(EqualsNoCase(L"abc", L"abcd"));
}

TEST(WideTextCompare, SubRangesAgreeOverAtMostNUnits)
{
    EXPECT_TRUE(RangesEqual(L"__abc", 2, L"abcd", 0, 3, Case::kSensitive));
    EXPECT_FALSE(RangesEqual(L"__abc", 2, L"ABCD", 0, 3, Case::kSensitive));
    EXPECT_TRUE(RangesEqual(L"__abc", 2, L"ABCD", 0, 3, Case::kIgnore));
    // With n = 4 the left side has just "abc" left while the right side gives "abcd".
    EXPECT_FALSE(RangesEqual(L"__abc", 2, L"abcd", 0, 4, Case::kSensitive));
    // Position 3 is beyond "ab", which gives false even though no units would be compared.
    EXPECT_FALSE(RangesEqual(L"ab", 3, L"ab", 0, 0, Case::kSensitive));
}

TEST(WideTextCompare, StartsAndEndsWith)
{
    EXPECT_TRUE(StartsWith(L"Parameter", L"param", Case::kIgnore));
    EXPECT_FALSE(StartsWith(L"Parameter", L"param", Case::kSensitive));
    EXPECT_FALSE(StartsWith(L"Par", L"Param", Case::kIgnore));
    EXPECT_TRUE(StartsWithAt(L"x.csv", 1, L".CSV", Case::kIgnore));
    // An empty prefix would match at 1, the end of the text, but not beyond it.
    EXPECT_FALSE(StartsWithAt(L"x", 2, L"", Case::kSensitive));
    EXPECT_TRUE(EndsWith(L"brand.CSV", L".csv", Case::kIgnore));
    EXPECT_FALSE(EndsWith(L"csv", L".csv", Case::kIgnore));
}

TEST(WideTextCompare, FindsEntriesInLists)
{
    const wchar_t* const names[] = {L"red", nullptr, L"Green", L"green"};
    // Indexes 2 and 3 both match without case, and the first wins. The null at 1 is passed over
    // but still counted.
    EXPECT_EQ(IndexInList(L"GREEN", names, 4), 2u);
    EXPECT_EQ(IndexInList(L"blue", names, 4), kNoPosition);
    EXPECT_EQ(IndexInList(L"red", nullptr, 4), kNoPosition);

    const std::vector<std::wstring> prefixes = {L"ab", L"abc", L"x", L"ABC"};
    // With case, "ABC" does not match and "abc" is longer than "ab"; without case, "ABC" ties with
    // "abc" and its later index is returned.
    EXPECT_EQ(LongestPrefixIndex(L"abcdef", prefixes, Case::kSensitive), 1u);
    EXPECT_EQ(LongestPrefixIndex(L"abcdef", prefixes, Case::kIgnore), 3u);   // later on a tie
    EXPECT_EQ(LongestPrefixIndex(L"zz", prefixes, Case::kIgnore), kNoPosition);
}

TEST(WideTextCompare, MatchesTheLongestAlternativeAndAdvances)
{
    std::size_t pos = 2;
    // Both "<" and "<=" match at 2. The longer one wins, and pos moves by its two units.
    EXPECT_EQ(MatchAlternativeAt(L"= <=5", pos, L"<|<=|=<", L'|', Case::kSensitive), 1u);
    EXPECT_EQ(pos, 4u);

    pos = 0;
    EXPECT_EQ(MatchAlternativeAt(L"ON", pos, L"on|ON|off", L'|', Case::kIgnore), 1u);
    EXPECT_EQ(pos, 2u);

    pos = 1;
    EXPECT_EQ(MatchAlternativeAt(L"xyz", pos, L"a|b", L'|', Case::kIgnore), kNoPosition);
    // Without a match pos keeps its value, so a caller can try another pattern from the same
    // place.
    EXPECT_EQ(pos, 1u);
}

TEST(WideTextCompare, CountsNonOverlappingWithinARange)
{
    EXPECT_EQ(CountOccurrences(L"aaaa", 0, kNoPosition, L"aa", Case::kSensitive), 2u);
    // From 1 there are three units, enough for one pair with a single "a" left over.
    EXPECT_EQ(CountOccurrences(L"aaaa", 1, kNoPosition, L"aa", Case::kSensitive), 1u);
    EXPECT_EQ(CountOccurrences(L"abABab", 0, 4, L"ab", Case::kIgnore), 2u);
    EXPECT_EQ(CountOccurrences(L"abc", 0, 3, L"", Case::kSensitive), 0u);
    EXPECT_EQ(CountOccurrences(L"abc", 9, 3, L"a", Case::kSensitive), 0u);
}

TEST(WideTextCompare, SetsInRangesAndNearestPositions)
{
    EXPECT_TRUE(ContainsAnyOf(L"abc;def", 2, 2, L";,"));
    EXPECT_FALSE(ContainsAnyOf(L"abc;def", 4, 10, L";,"));
    EXPECT_TRUE(ContainsNoneOf(L"abc;def", 4, 10, L";,"));
    EXPECT_FALSE(ContainsNoneOf(L"abc", 3, 1, L";"));   // a test beyond the end is false

    //                 0123456
    const std::wstring text = L"a b   c";
    EXPECT_EQ(NearestOf(text, 4, L" "), 4u);
    // At distance 1 the right side is a space, so the "b" on the left is taken.
    EXPECT_EQ(NearestNotOf(text, 3, L" "), 2u);
    EXPECT_EQ(NearestNotOf(text, 4, L" "), 6u);           // equal distance: the later one
    EXPECT_EQ(NearestNotOf(text, 1, L" "), 2u);         // equal distance: the later one
    EXPECT_EQ(NearestNotOf(L"   ", 1, L" "), kNoPosition);
    // The text has seven units, so 7 is the end and no search starts there, although spaces lie to
    // the left.
    EXPECT_EQ(NearestOf(text, 7, L" "), kNoPosition);

    EXPECT_EQ(FindInRange(L"a=b=c", 2, 3, L'='), 3u);
    EXPECT_EQ(FindInRange(L"a=b=c", 2, 1, L'='), kNoPosition);
    EXPECT_TRUE(AllOccurInRange(L"ca", L"xabcx", 1, 3));
    // The range is "abc"; both "x" units lie just outside it.
    EXPECT_FALSE(AllOccurInRange(L"cx", L"xabcx", 1, 3));
}

} // namespace
} // namespace zk
