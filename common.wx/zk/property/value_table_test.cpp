/*
 * Checks the table mostly through its text form: a case is built or parsed from joined items,
 * edited, and compared with what ToString gives back. Parsing and formatting run over arrays of
 * cases, while merging, editing and range limits follow one table through a sequence of calls,
 * where each expectation depends on the steps before it.
 */
#include "zk/property/value_table.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

const std::wstring kSep(1, ValueTable::kItemSeparator);

// Puts a separator only before an item that follows existing text. An empty last item therefore
// leaves a trailing separator, while an empty first item adds nothing.
std::wstring Items(std::initializer_list<std::wstring> items)
{
    std::wstring text;
    for (const auto& item : items)
        text += (text.empty() ? L"" : kSep) + item;
    return text;
}

TEST(ValueTable, ParsesIntoSortedEntries)
{
    struct Case {
        std::wstring text;
        bool ok;
        std::wstring stored;   // ToString afterwards
    };
    // Covers reordering, a repeated id where the later text wins, removal by "-", and ids with
    // signs or blanks: a leading blank is accepted, one before the colon is not. 2147483648 is one
    // above the int32_t maximum. In the last case the good first item stays stored.
    const Case cases[] = {
        {Items({L"3:off", L"1:on"}), true, Items({L"1:on", L"3:off"})},
        {L"1:a:b", true, L"1:a:b"},
        {L"7:", true, L"7:"},
        {Items({L"1:a", L"1:b"}), true, L"1:b"},
        {Items({L"1:a", L""}), true, L"1:a"},
        {L"-3:minus", true, L"-3:minus"},
        {L" +4:plus", true, L"4:plus"},
        {Items({L"5:x", L"5:-"}), true, L""},
        {L"", true, L""},
        {L"x:abc", false, L""},
        {L":abc", false, L""},
        {L"abc", false, L""},
        {L"4 :a", false, L""},
        {L"2147483648:big", false, L""},
        {Items({L"1:a", L"x:b"}), false, L"1:a"},
    };
    for (const auto& c : cases) {
        // A fresh table for each case, since Parse merges into what is there.
        ValueTable table;
        EXPECT_EQ(table.Parse(c.text), c.ok) << testing::PrintToString(c.text);
        EXPECT_EQ(table.ParseFailed(), !c.ok) << testing::PrintToString(c.text);
        EXPECT_EQ(ValueTable::IsValidText(c.text), c.ok) << testing::PrintToString(c.text);
        EXPECT_EQ(table.ToString(), c.stored) << testing::PrintToString(c.text);
    }
}

TEST(ValueTable, ParseMergesAndClearsTheFailureFlag)
{
    ValueTable table(Items({L"7:seven", L"8:eight"}));
    // Without a colon nothing is applied, so ids 7 and 8 are still there for the next call, which
    // removes 7 and adds 9.
    EXPECT_FALSE(table.Parse(L"bad"));
    EXPECT_TRUE(table.Parse(Items({L"7:-", L"9:nine"})));
    EXPECT_FALSE(table.ParseFailed());
    EXPECT_EQ(table.ToString(), Items({L"8:eight", L"9:nine"}));
}

TEST(ValueTable, EditingKeepsIdsUniqueAndSorted)
{
    ValueTable table;
    EXPECT_TRUE(table.Set(5, L"five"));
    EXPECT_TRUE(table.Set(-1, L"minus"));
    EXPECT_FALSE(table.Set(5, L"FIVE"));
    EXPECT_FALSE(table.Add(5, L"ignored"));
    EXPECT_TRUE(table.Add(2, L"two"));
    EXPECT_EQ(table.ToString(), Items({L"-1:minus", L"2:two", L"5:FIVE"}));

    EXPECT_EQ(table.GetText(2, L"?"), L"two");
    EXPECT_EQ(table.GetText(3, L"?"), L"?");
    // The ids are now -1, 2 and 5, so 5 sits at index 2.
    EXPECT_EQ(table.IndexOf(5), 2);
    EXPECT_EQ(table.IndexOf(4), 0);
    EXPECT_EQ(table.GetIdAt(1), 2);
    EXPECT_EQ(table.GetIdAt(3), 0);
    EXPECT_EQ(table.GetTextAt(3, L"none"), L"none");
    EXPECT_TRUE(table.ContainsText(L"FIVE"));
    // The second Set replaced "five", and the search is case-sensitive.
    EXPECT_FALSE(table.ContainsText(L"five"));

    EXPECT_TRUE(table.Remove(2));
    EXPECT_FALSE(table.Remove(2));
    EXPECT_EQ(table.GetCount(), 2);
}

TEST(ValueTable, RemoveOutsideTheLimits)
{
    ValueTable table(Items({L"0:a", L"1:b", L"5:c", L"6:d"}));
    EXPECT_EQ(table.RemoveOutside(5, 1), 0);
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.RemoveOutside(1, 5), 2);
    EXPECT_EQ(table.ToString(), Items({L"1:b", L"5:c"}));

    ValueTable range(-1, 1);
    EXPECT_EQ(range.ToString(), Items({L"-1:", L"0:", L"1:"}));
    EXPECT_EQ(ValueTable(3, 2).GetCount(), 0);
    // Ends at the largest int32_t, where a 32-bit loop counter would overflow.
    EXPECT_EQ(ValueTable(INT32_MAX - 1, INT32_MAX).GetCount(), 2);
}

TEST(ValueTable, DisplayPatterns)
{
    struct Case {
        int32_t id;
        std::wstring text;
        std::wstring pattern;
        std::wstring shown;
    };
    // The "a_b" case shows an underscore from the text turning into a blank, and "#$" shows that
    // those two marks survive when the text brings them. With an empty text, "$ (#)" keeps its
    // literal blank, as only "_" depends on the text.
    const Case cases[] = {
        {2, L"two", L"", L"2: two"},
        {9, L"", L"", L"9:"},
        {2, L"a_b", L"", L"2: a b"},
        {2, L"two", L"$ (#)", L"two (2)"},
        {2, L"", L"$ (#)", L" (2)"},
        {2, L"#$", L"#=$", L"2=#$"},
        {-7, L"x", L"#", L"-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueTable::FormatItem(c.id, c.text, c.pattern), c.shown) << testing::PrintToString(c.pattern);

    const ValueTable table(Items({L"1:on", L"3:off"}));
    EXPECT_EQ(table.FormatEntry(3, L""), L"3: off");
    EXPECT_EQ(table.FormatEntry(9, L""), L"9:");
    // The element already present must stay first, because entries are appended in id order
    // without clearing the vector.
    std::vector<std::wstring> texts{L"first"};
    table.AppendFormattedEntries(texts, L"$");
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"first", L"on", L"off"}));
}

} // namespace
} // namespace zk
