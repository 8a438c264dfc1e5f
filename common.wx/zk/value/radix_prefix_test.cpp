/*
 * Tests integer parsing with radix marks, the table behind it, the number classifier and its small
 * helpers against fixed answers. The signed parsing test and the classifier test walk tables of
 * texts, each row giving the expected result and the number of characters used; the rest check
 * single calls.
 */
#include "zk/value/radix_prefix.h"

#include "zk/value/number_syntax.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

struct PrefixCase {
    RadixPrefixStyle style;
    const wchar_t* text;
    int width;
    int64_t value;
    // Counted from the start of the text, so two blanks, "0x" and "1F" make 6 in the first row.
    int used;
    int radix;
    bool error;
};

TEST(ParseInt64WithPrefixes, ReadsPrefixesSuffixesAndDecimal)
{
    // Rows that fail carry the default 7, except the width row 0x1FF, which keeps -1 from its low
    // 8 bits. "0x1Fh" fails under the suffix style because X already matches after the 0, so the
    // count of digits read disagrees and the whole text counts as used.
    const PrefixCase cases[] = {
        {RadixPrefixStyle::CPrefixes, L"  0x1F", 0, 31, 6, 16, false},
        {RadixPrefixStyle::CPrefixes, L"-0h10", 0, -16, 5, 16, false},
        {RadixPrefixStyle::CPrefixes, L"0o17", 0, 15, 4, 8, false},
        {RadixPrefixStyle::CPrefixes, L"0B101", 0, 5, 5, 2, false},
        {RadixPrefixStyle::CPrefixes, L"+42 rest", 0, 42, 3, 10, false},
        {RadixPrefixStyle::CPrefixes, L"-9223372036854775808", 0, INT64_MIN, 20, 10, false},
        {RadixPrefixStyle::CPrefixes, L"9223372036854775808", 0, 7, 19, 10, true},
        {RadixPrefixStyle::CPrefixes, L"0xFF", 8, -1, 4, 16, false},
        {RadixPrefixStyle::CPrefixes, L"0x7F", 8, 127, 4, 16, false},
        {RadixPrefixStyle::CPrefixes, L"0x1FF", 8, -1, 5, 16, true},
        {RadixPrefixStyle::Suffixes, L"1Bh", 0, 27, 3, 16, false},
        {RadixPrefixStyle::Suffixes, L"101b", 0, 5, 4, 2, false},
        {RadixPrefixStyle::Suffixes, L"17o", 0, 15, 3, 8, false},
        {RadixPrefixStyle::Suffixes, L"12", 0, 12, 2, 10, false},
        {RadixPrefixStyle::Suffixes, L"0x1Fh", 0, 7, 5, 16, true},
        {RadixPrefixStyle::HashPrefixes, L"#xff", 0, 255, 4, 16, false},
        {RadixPrefixStyle::HashPrefixes, L"#b11", 0, 3, 4, 2, false},
    };
    for (const auto& c : cases) {
        // AddDefaults appends, so each row needs a fresh table to keep the styles apart.
        RadixPrefixTable table;
        table.AddDefaults(c.style);
        const Int64ParseResult r = ParseInt64WithPrefixes(c.text, table, c.width, 7);
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.used, c.used);
        EXPECT_EQ(r.radix, c.radix);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(ParseUInt64WithPrefixes, TakesOnlyAPlus)
{
    RadixPrefixTable table;
    table.AddDefaults(RadixPrefixStyle::CPrefixes);
    const UInt64ParseResult hex = ParseUInt64WithPrefixes(L"+0xFFFFFFFFFFFFFFFF", table, 0);
    EXPECT_EQ(hex.value, UINT64_MAX);
    EXPECT_FALSE(hex.error);
    // The minus stops the read before any digit. Nothing is out of range, so the value is 0 and
    // the default 9 stays unused.
    const UInt64ParseResult minus = ParseUInt64WithPrefixes(L"-5", table, 9);
    EXPECT_EQ(minus.used, 0);
    EXPECT_EQ(minus.value, 0u);
}

TEST(RadixPrefixTable, RefusesUnusableEntries)
{
    RadixPrefixTable table;
    EXPECT_FALSE(table.Add({L"", 16, RadixPosition::Prefix}));
    EXPECT_FALSE(table.Add({L"$", 0, RadixPosition::Prefix}));
    EXPECT_FALSE(table.Add({L"0123456789abcdef", 16, RadixPosition::Prefix}));
    EXPECT_TRUE(table.Add({L"$", 16, RadixPosition::Prefix}));
    // The refused "$" with radix 0 must not have been stored: the first match wins, and it would
    // answer 0 here.
    EXPECT_EQ(table.FindPrefix(L"$ff").radix, 16);
    EXPECT_EQ(table.FindPrefix(L"ff").radix, 10);
    // Length 0 is what tells no match from a real radix-10 entry.
    EXPECT_EQ(table.FindPrefix(L"ff").length, 0);
}

TEST(ClassifyNumberText, NamesWhatATextStartsWith)
{
    struct Case {
        const wchar_t* text;
        wchar_t separatorIn;
        NumberTextClass kind;
        int used;
        wchar_t separatorOut;
    };
    // With separator 0 the one found is reported back; with a fixed point, "12,5" stops at the
    // comma after 2 characters. The "#" rows report the point as well because it precedes the
    // word. A text without a separator, or with nothing but one, leaves 0.
    const Case cases[] = {
        {L"12.5e-3 V", 0, NumberTextClass::Number, 7, L'.'},
        {L"-12,5", 0, NumberTextClass::NegativeNumber, 5, L','},
        {L"12,5", L'.', NumberTextClass::Number, 2, L'.'},
        {L".5", 0, NumberTextClass::Number, 2, L'.'},
        {L"5.", 0, NumberTextClass::Number, 2, L'.'},
        {L".", 0, NumberTextClass::NotANumber, 0, 0},
        {L"-inf", 0, NumberTextClass::NegativeInfinity, 4, 0},
        {L"Infinity", 0, NumberTextClass::Infinity, 8, 0},
        {L"nan(123)x", 0, NumberTextClass::NaN, 8, 0},
        {L"-1.#IND", 0, NumberTextClass::NegativeNaN, 7, L'.'},
        {L"1.#INF", 0, NumberTextClass::Infinity, 6, L'.'},
        {L"1e", 0, NumberTextClass::Number, 1, 0},
        {L"abc", 0, NumberTextClass::NotANumber, 0, 0},
        {L"", 0, NumberTextClass::NotANumber, 0, 0},
    };
    for (const auto& c : cases) {
        // The classifier writes through its reference, so it gets a copy rather than the constant
        // row.
        wchar_t separator = c.separatorIn;
        const NumberTextSyntax syntax = ClassifyNumberText(separator, c.text);
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        EXPECT_EQ(syntax.kind, c.kind);
        EXPECT_EQ(syntax.used, c.used);
        EXPECT_EQ(separator, c.separatorOut);
    }
}

TEST(NumberSyntax, DigitsAndPrefixTests)
{
    EXPECT_EQ(DigitValue(L'7'), 7);
    EXPECT_EQ(DigitValue(L'f'), 15);
    EXPECT_EQ(DigitValue(L'Z'), 35);
    EXPECT_EQ(DigitValue(L'-'), -1);
    const wchar_t* text = L"777x";
    EXPECT_EQ(SkipRadixDigits(text, 8), text + 3);
    EXPECT_EQ(SkipRadixDigits(text, 7), text);
    EXPECT_EQ(*SkipWhiteSpace(L" \t x"), L'x');
    EXPECT_EQ(TextLength(nullptr), 0);
    EXPECT_TRUE(StartsWithNoCase(L"0XfF", L"0x"));
    // The text ends inside the prefix, which counts as no match.
    EXPECT_FALSE(StartsWithNoCase(L"0", L"0x"));
}

} // namespace
} // namespace zk
