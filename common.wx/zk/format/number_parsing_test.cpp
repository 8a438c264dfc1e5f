/*
 * Checks the text readers and helpers mostly through tables that pair a text with its expected
 * value and error flag. Two tests compare routes instead of fixed numbers: a plain spelling must
 * give the same result as a spelling, or a call, that goes through the general parse. Others guard
 * the edges of views, the limits of the integer types and the decimal separator of the current
 * locale. Error flags are set to false before a call, because the readers only ever raise them.
 */
#include "zk/format/number_parsing.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>

namespace zk {
namespace {

TEST(NumberParsing, DetectNumberBase)
{
    struct Case {
        std::wstring text;
        int base;
        std::wstring rest;
    };
    // "0X" is a marker with nothing behind it: the base is 16 and the rest empty. "1f" has no
    // marker, so it stays as it is, lower case included.
    const Case cases[] = {
        {L"#1f", 16, L"1F"}, {L"0x1f", 16, L"1F"}, {L"0X", 16, L""}, {L"abh", 16, L"AB"},
        {L"12", 10, L"12"},  {L"1f", 10, L"1f"},   {L"", 10, L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(DetectNumberBase(text), c.base) << testing::PrintToString(c.text);
        EXPECT_EQ(text, c.rest) << testing::PrintToString(c.text);
    }
}

// The whole-text readers take views into longer texts (a table cell, a key
// before its colon): they read up to the view's end and never past it.
TEST(NumberParsing, WholeTextsEndWithTheirView)
{
    const std::wstring line = L"1234:0x1f:-7h5";
    const std::wstring_view view(line);
    struct Case {
        std::wstring_view text;
        bool parsed;
        int32_t value;
    };
    // Each view ends inside the longer line, where the next character could often extend the
    // number. "0x1" is followed by f and must read 1, not 31; "-7" reads −7 both alone and with
    // the h taken in as a marker.
    const Case cases[] = {
        {view.substr(0, 2), true, 12},
        {view.substr(0, 4), true, 1234},
        {view.substr(0, 5), false, 0},
        {view.substr(5, 4), true, 31},
        {view.substr(5, 3), true, 1},
        {view.substr(10, 2), true, -7},
        {view.substr(10, 3), true, -7},
        {view.substr(10, 0), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        bool error = false;
        const int32_t value = ParseLongAuto(c.text, &error);
        EXPECT_EQ(!error, c.parsed);
        EXPECT_EQ(value, c.value);
    }
    int32_t whole = 0;
    EXPECT_TRUE(ParseWholeLong(view.substr(1, 2), 10, whole));
    EXPECT_EQ(whole, 23);
    uint32_t unsignedWhole = 0;
    // ParseWholeULong gets the text with its prefix still on, since base 16 accepts "0x" by
    // itself.
    EXPECT_TRUE(ParseWholeULong(view.substr(5, 4), 16, unsignedWhole));
    EXPECT_EQ(unsignedWhole, 31u);
    // The literal is in two pieces because "\03" would be read as one octal escape. The NUL inside
    // the view counts as text after the digits and fails it.
    EXPECT_FALSE(ParseWholeULong(std::wstring_view(L"12\0" L"3", 4), 10, unsignedWhole));
    // A default view has no storage: it is empty, not a NUL-terminated text.
    EXPECT_FALSE(ParseWholeLong(std::wstring_view(), 10, whole));
    EXPECT_FALSE(ParseWholeULong(std::wstring_view(), 10, unsignedWhole));
    bool error = false;
    ParseLongAuto(std::wstring_view(), &error);
    EXPECT_TRUE(error);
}

// The forms files mostly write read as the same numbers in the forms only
// the whole-text parser reads: a leading blank, a final "H".
TEST(NumberParsing, PlainFormsReadAsTheirOtherForms)
{
    // The list straddles the limit of nine digits: "123456789" is still read the short way, while
    // "1234567890" and the two extremes go to the whole-text parser even without the added blank.
    const wchar_t* const decimals[] = {L"0", L"-0", L"7", L"-4", L"017", L"123456789", L"-123456789",
                                       L"1234567890", L"2147483647", L"-2147483648"};
    for (const wchar_t* digits : decimals) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(digits)));
        bool error = false;
        bool blankError = false;
        EXPECT_EQ(ParseLongAuto(digits, &error), ParseLongAuto(L" " + std::wstring(digits), &blankError));
        EXPECT_FALSE(error);
        EXPECT_FALSE(blankError);
    }
    // Seven digits are the most the short way takes, so "7fffffff" with eight is read by the
    // whole-text parser under every marker.
    const wchar_t* const hexDigits[] = {L"0",   L"10",      L"1234567", L"1f",      L"1F",
                                        L"aBc", L"0ffffff", L"fffffff", L"7fffffff"};
    for (const wchar_t* digits : hexDigits) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(digits)));
        bool suffixError = false;
        // The final "h" keeps the text off the short way, which makes this the reference value for
        // the three front markers.
        const int32_t suffixed = ParseLongAuto(std::wstring(digits) + L"h", &suffixError);
        EXPECT_FALSE(suffixError);
        for (const wchar_t* marker : {L"#", L"0x", L"0X"}) {
            bool error = false;
            EXPECT_EQ(ParseLongAuto(std::wstring(marker) + digits, &error), suffixed) << std::wstring(marker);
            EXPECT_FALSE(error);
        }
    }
    // A sign or marker without digits, a digit outside the base and a doubled sign must fail on
    // both routes, as the short way passes them on.
    for (const wchar_t* text : {L"-", L"#", L"0x", L"1g", L"#1g", L"12a", L"--1"}) {
        bool error = false;
        ParseLongAuto(text, &error);
        EXPECT_TRUE(error) << testing::PrintToString(std::wstring(text));
    }
}

TEST(NumberParsing, UnsignedWithAutomaticBase)
{
    struct Case {
        std::wstring text;
        uint32_t value;   // with default 77
        bool error;
    };
    // 77 can't be mistaken for a parsed result here. "1F" fails because it is read as decimal
    // without a marker, "12 " because of the blank after the digits, and "4294967296" because it
    // is one above the 32-bit range.
    const Case cases[] = {
        {L"#1F", 31, false},        {L"0x1f", 31, false},  {L"1Fh", 31, false},   {L"12", 12, false},
        {L" 12", 12, false},        {L"+12", 12, false},   {L"4294967295", 4294967295u, false},
        {L"1F", 77, true},          {L"0X", 77, true},     {L"", 77, true},       {L"12 ", 77, true},
        {L"4294967296", 77, true},  {L"-1", 77, true},     {L"#FFFFFFFFF", 77, true},
    };
    for (const auto& c : cases) {
        bool error = false;
        EXPECT_EQ(ParseULongAuto(c.text, 77, &error), c.value) << testing::PrintToString(c.text);
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.text);
    }
}

TEST(NumberParsing, SignedAnd16Bit)
{
    bool error = false;
    EXPECT_EQ(ParseLongAuto(L"-2147483648", &error), INT32_MIN);
    EXPECT_EQ(ParseLongAuto(L"#7fffffff", &error), INT32_MAX);
    EXPECT_FALSE(error);
    EXPECT_EQ(ParseLongAuto(L"2147483648", &error), 0);
    EXPECT_TRUE(error);
    // Without an error pointer a bad text simply gives 0.
    EXPECT_EQ(ParseLongAuto(L"abc"), 0);

    const std::pair<std::wstring, uint16_t> good[] = {{L"65535", 65535}, {L"0", 0}, {L"#FF", 255}};
    for (const auto& [text, value] : good) {
        error = false;
        EXPECT_EQ(ParseUInt16(text, &error), value);
        EXPECT_FALSE(error) << testing::PrintToString(text);
    }
    // "#10000" is 65536, one too many, so the limit holds for hexadecimal texts too.
    for (const std::wstring text : {L"65536", L"#10000", L"x"}) {
        error = false;
        EXPECT_EQ(ParseUInt16(text, &error), 0);
        EXPECT_TRUE(error) << testing::PrintToString(text);
    }
}

// Plain digits take a short way; every such text, zero-padded ones and
// those above 65535 included, reads as the general parse reads it.
TEST(NumberParsing, PlainDigitsRead16BitAsTheGeneralParse)
{
    for (uint32_t number = 0; number <= 99999; ++number) {
        // Width 0 leaves the number as written and width 5 pads it with zeros, so 7 is tried as
        // "7" and "00007".
        for (const int width : {0, 5}) {
            std::wstring text = std::to_wstring(number);
            text.insert(0, static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), L'0');
            bool expectedError = false;
            const uint32_t general = ParseULongAuto(text, 0, &expectedError);
            // The general parse accepts 65536 and above as 32-bit values; for the 16-bit reader
            // these count as errors.
            expectedError = expectedError || general > UINT16_MAX;
            bool error = false;
            ASSERT_EQ(ParseUInt16(text, &error), expectedError ? 0 : general) << testing::PrintToString(text);
            ASSERT_EQ(error, expectedError) << testing::PrintToString(text);
        }
    }
}

TEST(NumberParsing, DoubleFollowsTheCurrentLocale)
{
    EXPECT_EQ(ParseDoubleOr(L"1.5", -1.0), 1.5);
    EXPECT_EQ(ParseDoubleOr(L" -2e3", -1.0), -2000.0);
    EXPECT_EQ(ParseDoubleOr(L"1.5x", -1.0), -1.0);
    EXPECT_EQ(ParseDoubleOr(L"", -1.0), -1.0);

    ZK_USE_GERMAN_LOCALE(german);
    // The comma is now the separator, so "1.5" stops at the dot and falls back to the default.
    EXPECT_EQ(ParseDoubleOr(L"1,5", -1.0), 1.5);
    EXPECT_EQ(ParseDoubleOr(L"1.5", -1.0), -1.0);
}

TEST(NumberParsing, HashText)
{
    EXPECT_EQ(HashText(L""), 0u);
    EXPECT_EQ(HashText(L"a"), 97u);
    // 97 × 65599 + 98 = 6363201.
    EXPECT_EQ(HashText(L"ab"), 6363201u);
    // The length of 5 takes in the characters after the NUL, yet the hash must equal that of "ab".
    EXPECT_EQ(HashText(std::wstring(L"ab\0cd", 5)), 6363201u);
    // Characters beyond U+FFFF count as their two UTF-16 units.
    EXPECT_EQ(HashText(L"\U0001F600"), 0xDE00u + 0xD83Du * 65599u);
    // Wraps modulo 2^32.
    const uint32_t expected = static_cast<uint32_t>(((97ull * 65599 + 98) * 65599 + 99) * 65599 + 100);
    // The expected sum fits in 64 bits, so cutting it to 32 bits once gives the same as wrapping
    // at each step.
    EXPECT_EQ(HashText(L"abcd"), expected);
}

TEST(NumberParsing, SplitAtMiddleBlank)
{
    struct Case {
        std::wstring text;
        std::wstring first;
        std::wstring second;
    };
    // In "Motor speed actual" the middle is 9; the blank at 11 is nearer than the one at 5. "
    // lead" splits at index 0 and leaves first empty.
    const Case cases[] = {
        {L"Motor speed actual", L"Motor speed", L"actual"},
        {L"a b c", L"a b", L"c"},
        {L"whole", L"whole", L""},
        {L"", L"", L""},
        {L" lead", L"", L"lead"},
    };
    for (const auto& c : cases) {
        // Old contents show that both outputs are overwritten, second even when there is no blank
        // to split at.
        std::wstring first = L"old";
        std::wstring second = L"old";
        SplitAtMiddleBlank(c.text, first, second);
        EXPECT_EQ(first, c.first) << testing::PrintToString(c.text);
        EXPECT_EQ(second, c.second) << testing::PrintToString(c.text);
    }
}

TEST(NumberParsing, DigitsToEights)
{
    std::wstring text = L"-12.5 V";
    DigitsToEights(text);
    EXPECT_EQ(text, L"-88.8 V");
}

} // namespace
} // namespace zk
