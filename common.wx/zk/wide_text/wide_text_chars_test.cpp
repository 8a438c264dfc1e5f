/*
 * Checks the separators under two locales and then the tests for a single position, the latter
 * mostly through tables of units and expected answers. Positions one past the end are tried beside
 * valid ones, because the functions promise false or the fallback there.
 */
#include "zk/wide_text/wide_text_chars.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <clocale>

namespace zk {
namespace {

TEST(WideTextChars, SeparatorsOfTheCLocale)
{
    // The separators come from the current C locale, so the locale has to be settled before they
    // are read.
    zktest::UserLocale c("C");
    EXPECT_EQ(GetDecimalPointText(), L".");
    // The "C" locale has no thousands separator, which reads as ".".
    EXPECT_EQ(GetThousandsSeparatorText(), L".");
    EXPECT_TRUE(IsDecimalPointAt(L"1.5", 1));
    EXPECT_FALSE(IsDecimalPointAt(L"1,5", 1));
}

TEST(WideTextChars, SeparatorsOfAGermanLocale)
{
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(GetDecimalPointText(), L",");
    EXPECT_EQ(GetThousandsSeparatorText(), L".");
    EXPECT_TRUE(IsDecimalPointAt(L"1,5", 1));
}

TEST(WideTextChars, ClassesAtAPosition)
{
    struct Row {
        wchar_t c;
        CharClass charClass;
        bool expected;
    };
    // The rows favour borders: 0x80 is the first unit outside ASCII, a space is printable but not
    // graphic, and a line feed is a control but not a blank.
    const Row rows[] = {
        {L'a', CharClass::kAscii, true},   {0x80, CharClass::kAscii, false},
        {L'7', CharClass::kAlnum, true},   {L'-', CharClass::kAlnum, false},
        {L'Q', CharClass::kAlpha, true},   {L'1', CharClass::kAlpha, false},
        {L'\n', CharClass::kCntrl, true},  {L' ', CharClass::kGraph, false},
        {L'q', CharClass::kLower, true},   {L'Q', CharClass::kLower, false},
        {L' ', CharClass::kPrint, true},   {L';', CharClass::kPunct, true},
        {L'\r', CharClass::kSpace, true},  {L'Z', CharClass::kUpper, true},
        {L'\t', CharClass::kBlank, true},  {L'\n', CharClass::kBlank, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsClassAt(std::wstring(1, row.c), 0, row.charClass), row.expected)
            << "unit " << static_cast<unsigned>(row.c) << " class " << static_cast<int>(row.charClass);
        // Position 1 is just past the one unit, so the answer is false even in rows that expect
        // true at 0.
        EXPECT_FALSE(IsClassAt(std::wstring(1, row.c), 1, row.charClass));
    }
}

TEST(WideTextChars, IdentifiersDigitsSetsAndRanges)
{
    EXPECT_TRUE(IsIdentifierCharAt(L"_", 0, Digits::kExcluded));
    EXPECT_TRUE(IsIdentifierCharAt(L"9", 0, Digits::kAllowed));
    EXPECT_FALSE(IsIdentifierCharAt(L"9", 0, Digits::kExcluded));
    EXPECT_FALSE(IsIdentifierCharAt(L"\u00e4", 0, Digits::kAllowed));

    struct Digit {
        wchar_t c;
        int base;
        int value;   // -1: no digit of the base
    };
    // The pairs sit on both sides of a limit, such as "7" and "8" in base 8 or "f" and "g" in base
    // 16. Bases 1 and 37 are refused whatever the digit.
    const Digit digits[] = {
        {L'7', 8, 7}, {L'8', 8, -1}, {L'f', 16, 15}, {L'F', 16, 15}, {L'g', 16, -1},
        {L'z', 36, 35}, {L'Z', 36, 35}, {L'1', 1, -1}, {L'1', 37, -1}, {L' ', 10, -1},
    };
    for (const auto& d : digits) {
        EXPECT_EQ(DigitValueAt(std::wstring(1, d.c), 0, d.base, -1), d.value) << static_cast<unsigned>(d.c) << " base " << d.base;
        // IsDigitOfBaseAt does not check the base, so for "1" in base 37 it would say true while
        // the table holds -1.
        if (d.base >= 2 && d.base <= 36) {
            EXPECT_EQ(IsDigitOfBaseAt(std::wstring(1, d.c), 0, d.base), d.value >= 0);
        }
    }
    // Position 1 is past the end, so the fallback comes back as given.
    EXPECT_EQ(DigitValueAt(L"7", 1, 10, 99), 99);

    EXPECT_TRUE(IsInSetAt(L"a;b", 1, L",;"));
    EXPECT_FALSE(IsInSetAt(L"a;b", 3, L",;"));
    // The upper end "m" is part of the range.
    EXPECT_TRUE(IsInRangeAt(L"m", 0, L'a', L'm'));
    EXPECT_FALSE(IsInRangeAt(L"n", 0, L'a', L'm'));
    EXPECT_TRUE(HasLengthAtLeast(L"abc", 3));
    EXPECT_FALSE(HasLengthAtLeast(L"abc", 4));
}

} // namespace
} // namespace zk
