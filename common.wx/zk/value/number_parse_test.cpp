/*
 * Checks the number parsers in two ways: tables list a text with the record expected for it, and
 * comparisons run enumerated, random and printed texts through both the parser and the C library.
 * The comparisons clear errno before each C call and read it afterwards, which works because the
 * parsers leave errno alone, itself tested here. Texts holding a decimal point need either the
 * option for the C locale or a thread locale with a point; tests of the comma switch to a German
 * locale. The random generators have fixed seeds, so a failure can be repeated.
 */
#include "zk/value/number_parse.h"

#include "zk/platform/c_locale.h"
#include "support/user_locale.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cwchar>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zk {
namespace {

using zktest::kInf;

struct Int64Case {
    const wchar_t* text;
    int radix;
    int64_t defaultValue;
    int64_t value;
    int used;
    bool error;
    bool complete;
};

TEST(ParseInt64Text, ReadsTheRecordOfEachText)
{
    // The default is 7, 5 or 3 where it matters, so that a kept default can be told from the 0 of
    // a text without digits. Space is counted even when no digit follows: "  abc" uses 2. Under
    // radix 0, "017" is octal and gives 15; radix 1 does not exist and leaves used at 0.
    const Int64Case cases[] = {
        {L"  -42x", 10, 7, -42, 5, false, false},
        {L"99999999999999999999", 10, 7, 7, 20, true, true},
        {L"", 10, 7, 0, 0, false, true},
        {L"   ", 10, 7, 0, 3, false, true},
        {L"  abc", 10, 7, 0, 2, false, false},
        {L"  -", 10, 7, 0, 2, false, false},
        {L"+17", 10, 0, 17, 3, false, true},
        {L"9223372036854775807", 10, 0, INT64_MAX, 19, false, true},
        {L"-9223372036854775808", 10, 0, INT64_MIN, 20, false, true},
        {L"9223372036854775808", 10, 5, 5, 19, true, true},
        {L"-9223372036854775809", 10, 5, 5, 20, true, true},
        {L"0x10", 10, 0, 0, 1, false, false},
        {L"FFFFFFFFFFFFFFFF", 16, 0, -1, 16, false, true},
        {L"-ff", 16, 0, -255, 3, false, true},
        {L"0x1f", 0, 0, 31, 4, false, true},
        {L"017", 0, 0, 15, 3, false, true},
        {L"12", 1, 3, 3, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "' radix " << c.radix);
        const Int64ParseResult r = ParseInt64Text(c.text, c.radix, c.defaultValue);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.used, c.used);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.complete, c.complete);
        EXPECT_EQ(r.radix, c.radix);
    }
}

TEST(ParseInt64Text, AbsentTextKeepsTheInitialRecord)
{
    const Int64ParseResult r = ParseInt64Text(static_cast<const wchar_t*>(nullptr), 10, 7);
    EXPECT_TRUE(r.error);
    // The default of 7 is not used for a null text, unlike in ParseDoubleText.
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.used, 0);
    EXPECT_FALSE(r.complete);
}

TEST(ParseInt64Text, RestoresErrno)
{
    // EDOM stands for an error left by earlier code. Both texts are out of range, the second with
    // 18 hexadecimal digits or 72 bits, where the C functions would set ERANGE.
    errno = EDOM;
    ParseInt64Text(L"99999999999999999999", 10, 0);
    ParseInt64Text(L"ffffffffffffffffff", 16, 0);
    EXPECT_EQ(errno, EDOM);
}

TEST(ParseInt64Text, ZeroInsideAStringIsNotTheEnd)
{
    // The literal is split because "\03" would be read as a single octal escape. The length 4
    // keeps the null and the "3" in the string, so the 2 characters used are not the whole text.
    const Int64ParseResult r = ParseInt64Text(std::wstring(L"12\0" L"3", 4), 10, 0);
    EXPECT_EQ(r.value, 12);
    EXPECT_FALSE(r.complete);
}

// Every text through ParseInt64Text and through the C library's reader
// (readC gives the value and the end, errno set on a range error): every
// field of the result compared, up to the first text that differs.
template <typename ReadC>
void ExpectEveryTextReadAsC(const std::vector<std::wstring>& texts, int radix, ReadC readC)
{
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::Message() << "text '" << text << "' radix " << radix);
        wchar_t* end = nullptr;
        // The C functions set errno on failure but do not clear it on success, so a value from the
        // text before would count as a range error.
        errno = 0;
        const long long expected = readC(text, &end);
        const bool rangeError = errno != 0;
        const Int64ParseResult r = ParseInt64Text(text.c_str(), radix, 3);
        ASSERT_EQ(r.value, rangeError ? 3 : expected);
        ASSERT_EQ(r.used, end - text.c_str());
        ASSERT_EQ(r.error, rangeError);
        ASSERT_EQ(r.complete, *end == L'\0');
        // The C library leaves the end at the start when it finds no digit. ParseInt64Text also
        // counts skipped space, so a text of space without digits would fail here; the lists given
        // to this function hold none.
        ASSERT_EQ(r.digits, end != text.c_str());
        ASSERT_EQ(r.radix, radix);
    }
}

// Digit texts, the most frequent by far, checked against the C library in
// both radix forms: every number up to five places plain and zero-padded,
// and the lengths around the largest that cannot overflow, each alone and
// followed by other characters.
TEST(ParseInt64Text, DigitTextsReadAsTheCLibraryReadsThem)
{
    std::vector<std::wstring> texts;
    for (int number = 0; number <= 99999; ++number) {
        texts.push_back(std::to_wstring(number));
        // Pads to five places, 42 becoming "00042"; under radix 0 that is octal and reads as 34.
        // The minimum keeps the unsigned subtraction from going below zero.
        texts.push_back(std::wstring(5 - std::min<size_t>(5, texts.back().size()), L'0') + texts.back());
    }
    // Up to 18 digits are read by the short reader and 19 or more by the general scan, so both
    // sides of that limit are covered, as are INT64_MAX and the number after it. The last text has
    // 19 digits only through its leading zero: it fits in radix 10, and under radix 0 it stops at
    // the "8".
    for (const std::wstring& digits : {std::wstring(17, L'9'), std::wstring(18, L'9'), std::wstring(19, L'9'),
                                       std::wstring(20, L'9'), std::wstring(L"9223372036854775807"),
                                       std::wstring(L"9223372036854775808"), std::wstring(L"100000000000000000"),
                                       std::wstring(L"0123456789012345678")}) {
        // Each ending must stop an integer without changing its value, also those that would
        // continue a double, such as ".5" and "e3".
        for (const wchar_t* after : {L"", L"x", L" ", L".5", L"e3", L"h"})
            texts.push_back(digits + after);
    }
    for (const wchar_t* text : {L"12abc", L"7;", L"0x1F", L"09", L"08;", L"1\t", L" 12", L"+12", L"-12", L"x1"})
        texts.push_back(text);
    for (const int radix : {10, 0}) {
        ExpectEveryTextReadAsC(texts, radix, [radix](const std::wstring& text, wchar_t** end) {
            return std::wcstoll(text.c_str(), end, radix);
        });
    }
}

// The same for hexadecimal and lone-zero texts, radix 0 and 16: every
// number up to four places with and without the prefix in both letter
// cases, the lengths around the largest that cannot overflow, and the
// forms the C rules read only in part. Radix 16 reads as unsigned, as the
// C library's unsigned reader does.
TEST(ParseInt64Text, HexadecimalTextsReadAsTheCLibraryReadsThem)
{
    std::vector<std::wstring> texts;
    wchar_t buffer[32];
    for (unsigned number = 0; number <= 0xFFFF; ++number) {
        // Under radix 0 the forms without a prefix are read as decimal or stop early, so "1f"
        // gives 1 there and 31 under radix 16.
        for (const wchar_t* format : {L"%x", L"%X", L"0x%x", L"0X%X", L"0x%04x"}) {
            std::swprintf(buffer, std::size(buffer), format, number);
            texts.push_back(buffer);
        }
    }
    // The short reader takes up to 15 digits. Sixteen "f" overflow the signed reading of radix 0
    // but give -1 under radix 16; seventeen overflow in both.
    for (const size_t places : {size_t{14}, size_t{15}, size_t{16}, size_t{17}}) {
        for (const wchar_t* after : {L"", L"g", L" ", L";", L"x"}) {
            texts.push_back(L"0x" + std::wstring(places, L'f') + after);
            // Many digits with a small value, 10: the length alone must not be taken for an
            // overflow.
            texts.push_back(L"0X" + std::wstring(places - 1, L'0') + L"A" + after);
            texts.push_back(std::wstring(places, L'F') + after);
        }
    }
    for (const wchar_t* text : {L"0", L"0;", L"0 ", L"00", L"07", L"08", L"0x", L"0X", L"0xg", L"0x;", L"0x 1",
                                L"#1f", L"x1", L"-0x1f", L"+0x1f", L" 0x1f", L"0x-1", L"1f;", L"g"})
        texts.push_back(text);
    for (const int radix : {0, 16}) {
        ExpectEveryTextReadAsC(texts, radix, [radix](const std::wstring& text, wchar_t** end) {
            // Mirrors the choice of rules in ParseInt64Text. Looking at the first character is
            // enough, since no text in the list has space before a minus. The cast keeps the bit
            // pattern, so sixteen "f" are expected as -1.
            if (radix == 16 && text[0] != L'-')
                return static_cast<long long>(std::wcstoull(text.c_str(), end, radix));
            return std::wcstoll(text.c_str(), end, radix);
        });
    }
}

struct UInt64Case {
    const wchar_t* text;
    uint64_t value;
    int used;
    bool error;
    bool complete;
};

TEST(ParseUInt64Text, ReadsTheRecordOfEachText)
{
    // The loop passes radix 10 and default 9, so the hexadecimal rows show the prefix overriding
    // the radix, with used leaving the prefix out. A minus wraps modulo 2^64:
    // -18446744073709551615 gives 1. Without digits used stays 0 even after space, unlike in the
    // signed parser.
    const UInt64Case cases[] = {
        {L"#ff", 255, 2, false, true},
        {L"0x10", 16, 2, false, true},
        {L"0XfF", 255, 2, false, true},
        {L"-1", UINT64_MAX, 2, false, true},
        {L"18446744073709551615", UINT64_MAX, 20, false, true},
        {L"18446744073709551616", 9, 20, true, true},
        {L"-18446744073709551615", 1, 21, false, true},
        {L" 12 ", 12, 3, false, false},
        {L"abc", 0, 0, false, false},
        {L"  ", 0, 0, false, false},
        {L"#", 0, 0, false, true},
        {L"#zz", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const UInt64ParseResult r = ParseUInt64Text(c.text, 10, 9);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.used, c.used);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.complete, c.complete);
    }
}

struct DoubleCase {
    const wchar_t* text;
    double defaultValue;
    // The sum of the option bits: 6 is the special words and the hash suffix, 8 the unit prefix, 1
    // the C locale, and 0 a plain number in the thread's locale.
    unsigned options;
    double value;  // NaN: expect a NaN
    int used;
    bool error;
    bool complete;
};

void ExpectRecord(const DoubleParseResult& r, const DoubleCase& c)
{
    // A NaN compares unequal even to itself, so it has to be asked for. EXPECT_EQ also takes -0.0
    // and 0.0 as equal; the sign of zero is compared in ExpectSameAsCLibrary.
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(r.value)) << r.value;
    else
        EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.used, c.used);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.complete, c.complete);
}

TEST(ParseDoubleText, ReadsTheRecordOfEachText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows come in groups: words, hash suffixes, the ends of the range, unit prefixes, then
    // plain numbers. "1.#INF" with option 2 stops before the "#", as the suffix is not allowed
    // there. An exponent without digits is given back, so "5e+" uses 1 character. "0x1p4" is
    // hexadecimal with a binary exponent, 1 * 2^4 = 16.
    const DoubleCase cases[] = {
        {L"-INF", 0, 6, -kInf, 4, false, true},
        {L"+Infinity", 0, 6, kInf, 9, false, true},
        {L"infx", 0, 6, kInf, 3, false, false},
        {L"nan(ind)", 0, 6, nan, 8, false, true},
        {L"NaN(unclosed", 0, 6, nan, 12, false, true},
        {L"-nan123", 0, 6, nan, 7, false, true},
        {L"nan%", 0, 6, nan, 4, false, true},
        {L"-1.#IND", 0, 6, nan, 7, false, true},
        {L"1.#INF", 0, 6, kInf, 6, false, true},
        {L"-1.#INF", 0, 6, -kInf, 7, false, true},
        {L"1.#QNAN", 0, 6, nan, 7, false, true},
        {L"1.#", 0, 6, 1.0, 2, false, false},
        {L"1.#INF", 0, 2, 1.0, 2, false, false},
        {L"1e999", 5, 6, 5, 5, true, true},
        {L"-1e999", 5, 6, 5, 6, true, true},
        {L"1e-400", 5, 6, 0, 6, false, true},
        {L"2.225073858507201e-308", 5, 6, 2.225073858507201e-308, 22, false, true},
        {L"4.940656458412465e-324", 5, 6, 4.9406564584124654e-324, 22, false, true},
        {L"2.5k", 0, 8, 2500, 4, false, true},
        {L"2.5da", 0, 8, 25, 5, false, true},
        {L"3\u00B5", 0, 8, 3e-6, 2, false, true},
        {L"2.5k", 0, 0, 2.5, 3, false, false},
        {L"1,5", 0, 1, 1, 1, false, false},
        {L"  .5e3 ", 0, 1, 500, 6, false, false},
        {L"5e", 0, 1, 5, 1, false, false},
        {L"5e+", 0, 1, 5, 1, false, false},
        {L"0x1p4", 0, 1, 16, 5, false, true},
        {L"-0", 0, 1, -0.0, 2, false, true},
        {L"abc", 9, 1, 0, 0, false, false},
        {L"", 9, 1, 0, 0, false, true},
        {L"0.1", 0, 1, 0.1, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "' options " << c.options);
        ExpectRecord(ParseDoubleText(c.text, c.defaultValue, c.options), c);
    }
}

TEST(ParseDoubleText, AbsentTextKeepsTheDefault)
{
    const DoubleParseResult r = ParseDoubleText(static_cast<const wchar_t*>(nullptr), 4.5, 6);
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.value, 4.5);
}

TEST(ParseDoubleText, ReadsTheThreadsDecimalSeparatorUnlessAskedForC)
{
    ZK_USE_GERMAN_LOCALE(german);
    // Under the German locale the point ends the number, so "1.5" gives 1 with one character used;
    // option 1 turns this round and stops at the comma instead.
    const DoubleCase cases[] = {
        {L"1,5", 0, 6, 1.5, 3, false, true},
        {L"1.5", 0, 6, 1.0, 1, false, false},
        {L"-2,5e3", 0, 6, -2500, 6, false, true},
        {L"1,#INF", 0, 6, kInf, 6, false, true},
        {L"1,5", 0, 1, 1.0, 1, false, false},
        {L"1.5", 0, 1, 1.5, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "' options " << c.options);
        ExpectRecord(ParseDoubleText(c.text, c.defaultValue, c.options), c);
    }
    // Opened inside the German locale, the scope brings the point back for a call without options.
    CLocaleScope scope(LocaleCategory::Numeric);
    ExpectRecord(ParseDoubleText(L"1.5", 0, 0), {L"", 0, 0, 1.5, 3, false, true});
}

// The parsers take a faster road than the C library for common texts; they
// must answer exactly what the C library answers for every text.
std::wstring RandomNumberText(std::mt19937_64& random)
{
    // Zeros and nines appear more often than other digits, which favours long runs and carries in
    // rounding. No letters of "inf" or "nan" are included, so the texts hold no special words.
    static const wchar_t pieces[] = L"0123456789000999.,eE+- \t#x";
    std::uniform_int_distribution<int> length(0, 24);
    // The array counts its terminating null and the upper bound is inclusive, hence the 2: 27
    // elements make 25 the last index drawn.
    std::uniform_int_distribution<size_t> piece(0, sizeof pieces / sizeof pieces[0] - 2);
    std::wstring text;
    for (int n = length(random); n > 0; --n)
        text += pieces[piece(random)];
    return text;
}

void ExpectSameAsCLibrary(const std::wstring& text, unsigned options)
{
    wchar_t* end = nullptr;
    errno = 0;
    const double expected = (options & kParseInCLocale) ? WideToDoubleInCLocale(text.c_str(), &end)
                                                        : std::wcstod(text.c_str(), &end);
    // The C library may set errno for an underflow as well, which the parser does not treat as an
    // error, so only an infinite result counts.
    const bool rangeError = errno != 0 && std::isinf(expected);
    const DoubleParseResult r = ParseDoubleText(text, -7.0, options);
    SCOPED_TRACE(testing::Message() << "text '" << text << "'");
    EXPECT_EQ(r.used, end - text.c_str());
    EXPECT_EQ(r.error, rangeError);
    // After an overflow the parser holds the default -7.0 and the C library an infinity, so the
    // values are not compared.
    if (!rangeError && !std::isnan(expected)) {
        EXPECT_EQ(r.value, expected);
        EXPECT_EQ(std::signbit(r.value), std::signbit(expected));
    }
}

TEST(ParseDoubleText, AgreesWithTheCLibraryOnRandomTexts)
{
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 20000; ++i)
        ExpectSameAsCLibrary(RandomNumberText(random), kParseInCLocale);
    // Texts where a short cut would go wrong: the smallest subnormal and normal doubles, an
    // underflow, a zero with a huge exponent, many leading zeros, and 2^53 + 1, which lies exactly
    // between two doubles.
    const wchar_t* edges[] = {L"4.9406564584124654e-324", L"2.2250738585072011e-308", L"1e-400",
                              L"0e999999", L"000000000000000000000000000000000000001",
                              L"9007199254740993", L"0.000000000000000000001e21"};
    for (const wchar_t* edge : edges)
        ExpectSameAsCLibrary(edge, kParseInCLocale);
    // Seventeen digits and 292 zeros are the largest double written out in 309 digits. In the next
    // text the 400 zeros and the exponent 400 cancel, leaving 0.1, so neither may be judged alone.
    ExpectSameAsCLibrary(L"17976931348623157" + std::wstring(292, L'0'), kParseInCLocale);
    ExpectSameAsCLibrary(L"0." + std::wstring(400, L'0') + L"1e400", kParseInCLocale);
}

// "%.16g" rounds the largest double up beyond it; that text, and any up to
// it, still reads as the largest double. Beyond it is an overflow.
TEST(ParseDoubleText, TheLargestDoublesTextReadsBack)
{
    struct Case {
        const wchar_t* text;
        double value;
        bool error;
    };
    // Rounding to the nearest double would already overflow at 1.7976931348623159e308, so these
    // texts have their own table instead of going through ExpectSameAsCLibrary.
    const Case cases[] = {
        {L"1.797693134862316e+308", DBL_MAX, false},
        {L"-1.797693134862316e+308", -DBL_MAX, false},
        {L"1.7976931348623159e308", DBL_MAX, false},
        {L" +1.797693134862316E308", DBL_MAX, false},
        {L"1.7976931348623157e308", DBL_MAX, false},
        {L"1.7976931348623161e308", -7.0, true},
        {L"1.797693134862317e+308", -7.0, true},
        {L"-1e309", -7.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        for (const unsigned options : {unsigned{kParseInCLocale}, kValueParseOptions}) {
            // kValueParseOptions does not include the C locale, so the point in the texts needs
            // this scope.
            CLocaleScope numbers(LocaleCategory::Numeric);
            const DoubleParseResult r = ParseDoubleText(c.text, -7.0, options);
            EXPECT_EQ(r.value, c.value);
            EXPECT_EQ(r.error, c.error);
            EXPECT_TRUE(r.complete);
        }
    }
    // Stands after the loop because the locale stays in force from here on.
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(ParseDoubleText(L"-1,797693134862316e+308", 0.0, 0).value, -DBL_MAX);
}

TEST(ParseDoubleText, AgreesWithTheCLibraryOnPrintedDoubles)
{
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> precision(1, 19);
    std::uniform_real_distribution<double> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        // Every third value is negative. Small ones printed with "%f" can round to zero, which
        // also yields texts such as "-0.00".
        const double x = std::pow(10.0, exponent(random)) * (i % 3 ? 1 : -1);
        // The longest text comes from "%f": a sign, about 40 digits, the point and 19 decimals,
        // which fits with the null.
        wchar_t text[64];
        std::swprintf(text, 64, i % 2 ? L"%.*g" : L"%.*f", precision(random), x);
        ExpectSameAsCLibrary(text, kParseInCLocale);
    }
}

TEST(ParseDoubleText, AgreesWithTheCLibraryUnderADecimalComma)
{
    ZK_USE_GERMAN_LOCALE(german);
    std::mt19937_64 random(1212);
    for (int i = 0; i < 5000; ++i)
        ExpectSameAsCLibrary(RandomNumberText(random), 0);
}

TEST(ParseIntegerTexts, AgreeWithTheCLibraryOnRandomTexts)
{
    std::mt19937_64 random(77);
    for (int i = 0; i < 20000; ++i) {
        const std::wstring text = RandomNumberText(random);
        SCOPED_TRACE(testing::Message() << "text '" << text << "'");
        const wchar_t* start = text.c_str();
        // The space is skipped by hand because wcstoll, finding no digit, would answer the start
        // of the text it was given, while the parser counts the space before it.
        while (std::iswspace(static_cast<wint_t>(*start)))
            ++start;
        wchar_t* end = nullptr;
        errno = 0;
        const long long expected = std::wcstoll(start, &end, 10);
        const Int64ParseResult r = ParseInt64Text(text, 10, 3);
        EXPECT_EQ(r.used, end - text.c_str());
        EXPECT_EQ(r.error, errno != 0);
        EXPECT_EQ(r.value, errno != 0 ? 3 : expected);

        errno = 0;
        // Starts from the text itself, since the unsigned parser reports 0 used without digits
        // just as the C library does.
        const unsigned long long expectedUnsigned = std::wcstoull(text.c_str(), &end, 10);
        const UInt64ParseResult u = ParseUInt64Text(text.c_str(), 10, 3);
        // With a prefix the parser changes to radix 16 and counts from behind it, so the radix 10
        // result of the C library does not apply. "0X" need not be excluded, as the random texts
        // contain no capital "X".
        if (text[0] != L'#' && text.rfind(L"0x", 0) != 0) {
            EXPECT_EQ(u.used, end - text.c_str());
            EXPECT_EQ(u.error, errno != 0);
            EXPECT_EQ(u.value, errno != 0 ? 3 : expectedUnsigned);
        }
    }
}

TEST(MatchWordList, TakesTheFirstMatchIgnoringCase)
{
    EXPECT_EQ(MatchWordList(L"INFINITY and more", InfinityWords), 8);
    // The longer word fails on its last letter, and the "inf" behind it in the list still matches.
    EXPECT_EQ(MatchWordList(L"Infinit", InfinityWords), 3);
    EXPECT_EQ(MatchWordList(L"nanq", NaNWords), 4);
    EXPECT_EQ(MatchWordList(L"na", NaNWords), 0);
    EXPECT_EQ(MatchWordList(nullptr, InfinityWords), 0);
    EXPECT_EQ(MatchWordList(L"inf", nullptr, 2), 0);
}

TEST(UnitPrefixFactor, KnowsDecaAndTheOneLetterPrefixes)
{
    struct Case {
        const wchar_t* text;
        double factor;
        int used;
    };
    // "dB" shows that "d" counts as 0.1 unless an "a" follows. A capital "K" is no prefix and
    // leaves factor 1 with nothing used.
    const Case cases[] = {
        {L"dB", 0.1, 1}, {L"da", 10, 2}, {L"k", 1e3, 1}, {L"K", 1, 0}, {L"M", 1e6, 1},
        {L"m", 1e-3, 1}, {L"u", 1e-6, 1}, {L"\u00B5", 1e-6, 1}, {L"Y", 1e24, 1}, {L"y", 1e-24, 1},
        {L"", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const UnitPrefix prefix = UnitPrefixFactor(c.text);
        EXPECT_EQ(prefix.factor, c.factor);
        EXPECT_EQ(prefix.used, c.used);
    }
}

TEST(SwapErrno, AnswersThePreviousValue)
{
    errno = 3;
    EXPECT_EQ(SwapErrno(0), 3);
    EXPECT_EQ(errno, 0);
}

} // namespace
} // namespace zk
