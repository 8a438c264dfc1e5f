/*
 * Builds a property map from a short key list, constructs a format from it and compares the text
 * of one value. Most expectations sit in one table; the German locale and oversized settings have
 * tests of their own.
 */
#include "zk/controls/value_display_format.h"

#include "zk/property/property_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale.h>
#include <string>
#include <vector>

namespace zk {
namespace {

struct Key {
    const wchar_t* key;
    std::wstring text;
    int32_t number;
};

PropertyMap MapOf(const std::vector<Key>& keys)
{
    PropertyMap map;
    for (const Key& k : keys) {
        // An empty text marks a numeric key, so the number of a text key is ignored and an empty
        // string value can't be set this way.
        if (k.text.empty())
            map.SetLong(k.key, k.number);
        else
            map.SetString(k.key, k.text);
    }
    return map;
}

struct Case {
    std::vector<Key> keys;
    double value;
    const wchar_t* expected;
};

const std::vector<Case>& Cases()
{
    // Width 6 pads "43" with four blanks on the left. Grouping works in threes on both sides of
    // the decimal point, outwards from it. The unit 1/min is bracketed after a number but not
    // after the NaN text.
    static const std::vector<Case> cases = {
        {{}, 3.14159, L"3.14159"},
        {{}, 2.5, L"2.5"},
        {{}, 100, L"100"},
        {{}, 0, L"0"},
        {{}, 1234567.4, L"1234567"},
        {{{L"prec", L"", 2}}, 3.14159, L"3.14"},
        {{{L"prec", L"", 2}}, 0.0004, L"0.00"},
        {{{L"prec", L"", 2}}, -0.004, L"-0.00"},
        {{{L"prec", L"", 0}, {L"display double width", L"", 6}}, 42.7, L"    43"},
        {{{L"display group separator", L" ", 0}}, 1234.5, L"1 234.5"},
        {{{L"display group separator", L" ", 0}}, 1234567.4, L"1 234 567"},
        {{{L"display group separator", L" ", 0}}, -123456, L"-123 456"},
        {{{L"display group separator", L" ", 0}}, 0.1234567, L"0.123 456 7"},
        {{}, 2.5e10, L"25E+009"},
        {{{L"display group separator", L" ", 0}}, 2.5e10, L"25 E+009"},
        {{{L"unit", L"V", 0}, {L"display unit prefix", L" ", 0}}, 230, L"230 V"},
        {{{L"unit", L"1/min", 0}, {L"display unit prefix", L" ", 0}}, 230, L"230 [1/min]"},
        {{{L"display NAN text", L"---", 0}, {L"unit", L"V", 0}}, NAN, L"---V"},
        {{{L"display NAN text", L"---", 0}}, NAN, L"---"},
        {{}, NAN, L""},
        {{{L"display NAN text", L"-", 0}, {L"unit", L"1/min", 0}, {L"display unit suffix", L")", 0}}, NAN, L"-1/min)"},
        // Keys are exact: a differently spelt key leaves the default.
        {{{L"Prec", L"", 2}}, 3.14159, L"3.14159"},
    };
    return cases;
}

TEST(ValueDisplayFormat, FormatsByTheDisplayKeys)
{
    for (const Case& c : Cases())
        EXPECT_EQ(ValueDisplayFormat(MapOf(c.keys)).FormatDouble(c.value), c.expected) << c.value;
}

TEST(ValueDisplayFormat, GermanLocaleUsesTheDecimalComma)
{
    // Only the number category is German, and uselocale switches the calling thread alone.
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
    if (german == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const locale_t previous = uselocale(german);
    // These are EXPECT checks because a failing ASSERT would return before the old locale is back.
    EXPECT_EQ(ValueDisplayFormat(MapOf({{L"prec", L"", 2}})).FormatDouble(3.14159), L"3,14");
    EXPECT_EQ(ValueDisplayFormat(MapOf({{L"display group separator", L".", 0}})).FormatDouble(1234.5), L"1.234,5");
    // The thread must leave the locale before it is freed; freeing one still in use is undefined.
    uselocale(previous);
    freelocale(german);
}

TEST(ValueDisplayFormat, HugePrecisionAndWidthStayBounded)
{
    const ValueDisplayFormat format(MapOf({{L"prec", L"", 2000000000}, {L"display double width", L"", 2000000000}}));
    for (double v : {1.0, -1e300, 1e-300, double(INFINITY)}) {
        const std::wstring text = format.FormatDouble(v);
        // Even written out in full, -1e300 with 20 decimals takes 1 + 301 + 1 + 20 = 323
        // characters, within 400.
        EXPECT_LE(text.size(), 400u) << v;
    }
    // The width is cut to 100, and the short number is padded to exactly that.
    EXPECT_EQ(format.FormatDouble(1.5).size(), 100u);
}

} // namespace
} // namespace zk
