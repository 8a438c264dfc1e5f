/*
 * Checks the editing functions on short literals, mostly by changing one string several times and
 * comparing the whole text after a step. Later expectations therefore depend on the earlier calls
 * in the same test. Ranges that run over the end or start beyond it are covered along with the
 * ordinary ones.
 */
#include "zk/wide_text/wide_text_change.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(WideTextChange, CaseOfARange)
{
    std::wstring text = L"abcdef";
    ToUpperRange(text, 2, 2);
    EXPECT_EQ(text, L"abCDef");
    // n reaches far past the end and is cut, so "D", "e" and "f" are covered and the "C" at 2
    // stays.
    ToLowerRange(text, 3, 100);
    EXPECT_EQ(text, L"abCdef");
    ToUpperRange(text, 9, 1);
    EXPECT_EQ(text, L"abCdef");

    std::wstring words = L"hELLO big\tWORLD";
    CapitaliseWords(words, 0, std::wstring::npos);
    EXPECT_EQ(words, L"Hello Big\tWorld");
    std::wstring partial = L"xyz abc";
    CapitaliseWords(partial, 1, 100);   // the range starts a word
    EXPECT_EQ(partial, L"xYz Abc");
}

TEST(WideTextChange, IdentifiersAndNarrowText)
{
    std::wstring id = L"1st value-\u00e4_ok";
    MakeIdentifier(id);
    // The three underscores after "value" come from the hyphen, the non-ASCII letter and the
    // underscore that was already there.
    EXPECT_EQ(id, L"_st_value___ok");

    EXPECT_EQ(ToNarrowAscii(L"a\u00e4\tb", '?', Controls::kKeep), "a?\tb");
    EXPECT_EQ(ToNarrowAscii(L"a\u00e4\tb", '?', Controls::kReplace), "a??b");
    EXPECT_EQ(FromNarrowAscii("a\xE4\tb", L'?', Controls::kKeep), L"a?\tb");
    EXPECT_EQ(FromNarrowAscii("a\xE4\tb", L'?', Controls::kReplace), L"a??b");
    EXPECT_EQ(FromNarrowAscii(static_cast<const char*>(nullptr), L'?', Controls::kKeep), L"");
}

TEST(WideTextChange, SortsDeduplicatesAndRemoves)
{
    std::wstring text = L"xdcbax";
    SortChars(text, 1, 4, SortOrder::kAscending);
    EXPECT_EQ(text, L"xabcdx");
    // The "x" at 0 lies outside the range and stays in front; "abcdx" behind it becomes "xdcba".
    SortChars(text, 1, 100, SortOrder::kDescending);
    EXPECT_EQ(text, L"xxdcba");

    std::wstring repeats = L"abracadabra";
    EXPECT_TRUE(RemoveRepeats(repeats, 1, 5));   // "braca" -> "brac"
    EXPECT_EQ(repeats, L"abracdabra");
    std::wstring unique = L"abc";
    EXPECT_FALSE(RemoveRepeats(unique, 0, 3));
    EXPECT_FALSE(RemoveRepeats(unique, 4, 3));

    std::wstring digits = L"1-2-3-4";
    EXPECT_EQ(RemoveCharsOf(digits, 1, 4, L"-"), 2u);
    // The range is "-2-3"; the hyphen at 5 lies behind it and survives.
    EXPECT_EQ(digits, L"123-4");
    EXPECT_EQ(RemoveCharsOf(digits, 10, 3, L"-"), 0u);
}

TEST(WideTextChange, SetsSingleCharacters)
{
    std::wstring text = L"abc";
    EXPECT_TRUE(SetCharAt(text, 1, L'X'));
    EXPECT_FALSE(SetCharAt(text, 3, L'X'));
    EXPECT_TRUE(SetLastChar(text, L'Z'));
    EXPECT_EQ(text, L"aXZ");
    EXPECT_FALSE(SetCharAtUnlessNone(text, 0, static_cast<wchar_t>(0xFFFF)));
    EXPECT_TRUE(SetCharAtUnlessNone(text, 0, L'q'));
    EXPECT_EQ(text, L"qXZ");
    std::wstring empty;
    EXPECT_FALSE(SetLastChar(empty, L'x'));
}

} // namespace
} // namespace zk
