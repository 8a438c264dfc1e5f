/*
 * Checks the cutting functions on short literals, mostly "abcdef", with counts and positions
 * inside the text and past its end. Functions that fill a second string share one table and are
 * checked on both strings; the erasing ones run in sequence on a single string, so each step there
 * depends on the one before. The last test covers single characters and what an empty text gives.
 */
#include "zk/wide_text/wide_text_cut.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(WideTextCut, TakesMoveUnitsOut)
{
    struct Row {
        const char* name;
        // Lambdas without captures convert to this plain pointer, so each row can fix its own
        // position and count.
        void (*take)(std::wstring&, std::wstring&);
        std::wstring left;
        std::wstring taken;
    };
    const Row rows[] = {
        {"first 2", [](std::wstring& t, std::wstring& o) { TakeFirst(t, 2, o); }, L"cdef", L"ab"},
        {"first 9", [](std::wstring& t, std::wstring& o) { TakeFirst(t, 9, o); }, L"", L"abcdef"},
        {"last 2", [](std::wstring& t, std::wstring& o) { TakeLast(t, 2, o); }, L"abcd", L"ef"},
        {"last 9", [](std::wstring& t, std::wstring& o) { TakeLast(t, 9, o); }, L"", L"abcdef"},
        {"middle", [](std::wstring& t, std::wstring& o) { TakeMiddle(t, 1, 3, o); }, L"aef", L"bcd"},
        {"middle beyond", [](std::wstring& t, std::wstring& o) { TakeMiddle(t, 7, 3, o); }, L"abcdef", L""},
        {"keep middle", [](std::wstring& t, std::wstring& o) { KeepMiddle(t, 1, 3, o); }, L"bcd", L"aef"},
        {"split", [](std::wstring& t, std::wstring& o) { SplitAt(t, 4, o); }, L"abcd", L"ef"},
        {"split beyond", [](std::wstring& t, std::wstring& o) { SplitAt(t, 7, o); }, L"abcdef", L""},
    };
    for (const auto& row : rows) {
        std::wstring text = L"abcdef";
        // The old content must be gone afterwards, even in the "beyond" rows that move nothing and
        // expect an empty string.
        std::wstring out = L"old";
        row.take(text, out);
        EXPECT_EQ(text, row.left) << row.name;
        EXPECT_EQ(out, row.taken) << row.name;
    }
}

TEST(WideTextCut, CopiesErasesAndKeeps)
{
    EXPECT_EQ(LastCopy(L"abcdef", 2), L"ef");
    EXPECT_EQ(LastCopy(L"ab", 5), L"ab");
    EXPECT_EQ(MiddleCopy(L"abcdef", 4, 10), L"ef");
    EXPECT_EQ(MiddleCopy(L"abcdef", 7, 1), L"");

    // The steps give "bcdef", "bcde" and "be"; erasing at 9 then changes nothing.
    std::wstring text = L"abcdef";
    EraseFirst(text, 1);
    EraseLast(text, 1);
    EraseAt(text, 1, 2);
    EraseAt(text, 9, 2);
    EXPECT_EQ(text, L"be");
    EraseLast(text, 5);
    EXPECT_EQ(text, L"");

    std::wstring truncated = L"abc";
    // The refused cut must leave "abc" whole, which the cut to 1 after it starts from.
    EXPECT_FALSE(TruncateAt(truncated, 4));
    EXPECT_TRUE(TruncateAt(truncated, 1));
    EXPECT_EQ(truncated, L"a");

    std::wstring kept = L"abcdef";
    KeepRange(kept, 2, 3);
    EXPECT_EQ(kept, L"cde");
    KeepRange(kept, 1, 0);
    EXPECT_EQ(kept, L"");
}

TEST(WideTextCut, SingleCharactersWithDefaults)
{
    EXPECT_EQ(LastChar(L""), L'\0');
    EXPECT_EQ(LastChar(L"ab"), L'b');
    EXPECT_EQ(FirstChar(L"", L'?'), L'?');
    // Position 2 is the first one past "ab", the boundary where the fallback begins.
    EXPECT_EQ(CharAt(L"ab", 2, L'?'), L'?');
    std::wstring text = L"abc";
    EXPECT_EQ(PopFirst(text), L'a');
    EXPECT_EQ(PopLast(text), L'c');
    EXPECT_EQ(text, L"b");
    std::wstring empty;
    // An empty text gives NUL here, with no fallback to choose.
    EXPECT_EQ(PopFirst(empty), L'\0');
    EXPECT_EQ(PopLast(empty), L'\0');
}

} // namespace
} // namespace zk
