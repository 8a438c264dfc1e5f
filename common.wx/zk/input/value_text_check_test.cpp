/*
 * Feeds typed texts to the value checks and compares the results, with ranges chosen so that the
 * result code reveals which number was read. Where a code is not enough, the tests call the
 * readers directly and compare the value as well. The separator rule for doubles runs under two
 * locales with the same table, and hex texts are also made by the formatter and read back. The
 * last tests cover string lengths and the texts of the results.
 */
#include "zk/input/value_text_check.h"

#include "zk/format/value_format.h"
#include "zk/input/typed_number.h"
#include "zk/input/validation_texts.h"

#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zk {
namespace {

using R = ValidationResult;

// Each row brings its own check function, so one table can mix kinds that share a range type, such
// as CheckDecimalValue and CheckIntValue on the same text.
template <typename Range>
struct RangeCase {
    R (*check)(std::wstring_view, const Range&);
    // A reference, so a row may name a temporary such as SignedRange{}. That lives through the
    // call of ExpectResults, and a row must not be kept beyond it.
    const Range& range;
    const wchar_t* text;
    R result;
};

// Callers have to name Range themselves, since it cannot be deduced from nested braces.
template <typename Range>
void ExpectResults(std::initializer_list<RangeCase<Range>> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(c.check(c.text, c.range), c.result) << std::wstring(c.text);
}

// The small numbers mark the edge of the normal range: 2.2250738585072014e-308 is DBL_MIN and
// valid, "1e-310" would be subnormal and is refused, and "1e-400" would silently become zero.
// "0e-999" stays valid because its digits really are zero. "-0" is valid because negative zero is
// not less than 0.
TEST(ValueTextCheck, DoublesAgainstLimitsTolerancesAndATolerableValue)
{
    const DoubleRange zeroToTen{0, 10, DBL_EPSILON, DBL_MIN, std::nullopt};
    // A relative band of one percent and no absolute one: 10.05 still lies within it above 10,
    // 10.2 does not, and 0.995 lies within it below 1.
    const DoubleRange percentBand{1, 10, 0.01, 0, std::nullopt};
    // The tolerable 0 lies outside 1 to 10 and opens no gap around it: "0" passes, "-1" is still
    // too small.
    const DoubleRange withTolerable{1, 10, DBL_EPSILON, DBL_MIN, 0.0};
    const auto check = CheckDoubleValue;
    ExpectResults<DoubleRange>({
        {check, zeroToTen, L"10", R::kValid},          {check, zeroToTen, L"10.0000001", R::kTooLarge},
        {check, zeroToTen, L"-0", R::kValid},          {check, zeroToTen, L"-0.5", R::kTooSmall},
        {check, zeroToTen, L"abc", R::kInvalidNumber}, {check, zeroToTen, L"", R::kInvalidNumber},
        {check, zeroToTen, L"1e999", R::kInvalidNumber}, {check, zeroToTen, L"inf", R::kInvalidNumber},
        {check, zeroToTen, L"1e-400", R::kInvalidNumber}, {check, zeroToTen, L"1e-310", R::kInvalidNumber},
        {check, zeroToTen, L"0e-999", R::kValid},      {check, zeroToTen, L"2.2250738585072014e-308", R::kValid},
        {check, zeroToTen, L"nan", R::kInvalidNumber}, {check, zeroToTen, L"0x1p3", R::kInvalidNumber},
        {check, zeroToTen, L" 5", R::kInvalidNumber},  {check, zeroToTen, L"5 ", R::kInvalidNumber},
        {check, percentBand, L"10.05", R::kValid},     {check, percentBand, L"10.2", R::kTooLarge},
        {check, percentBand, L"0.995", R::kValid},
        {check, withTolerable, L"0", R::kValid},       {check, withTolerable, L"-1", R::kTooSmall},
        {check, withTolerable, L"11", R::kTooLarge},
    });
}

// Either mark is the one decimal separator, whatever the locale; both
// together or digit groups are no number, never a guess at one.
void ExpectOneSeparatorRule()
{
    // The upper limit of 10 helps to tell the readings apart: "9,99" would be too large if the
    // comma were skipped as a digit group, and "10,5" would be valid if reading stopped at the
    // comma.
    const DoubleRange zeroToTen{0, 10, DBL_EPSILON, DBL_MIN, std::nullopt};
    const struct {
        const wchar_t* text;
        R result;
        double value; // read by ReadTypedDouble when the result is no invalid number
    } cases[] = {
        {L"1.5", R::kValid, 1.5},           {L"1,5", R::kValid, 1.5},         {L"9,99", R::kValid, 9.99},
        {L"10,5", R::kTooLarge, 10.5},      {L"-0,5", R::kTooSmall, -0.5},    {L",5", R::kValid, 0.5},
        {L"1.", R::kValid, 1.0},            {L"2,5E-3", R::kValid, 0.0025},   {L"+1,25e1", R::kTooLarge, 12.5},
        {L"1.234,5", R::kInvalidNumber, 0}, {L"1,234.5", R::kInvalidNumber, 0}, {L"1.234.567", R::kInvalidNumber, 0},
        {L"1,234,567", R::kInvalidNumber, 0}, {L"1 234,5", R::kInvalidNumber, 0}, {L"1,,5", R::kInvalidNumber, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckDoubleValue(c.text, zeroToTen), c.result) << std::wstring(c.text);
        // No row expects -99, so a reader that returned true without storing a value would be
        // noticed below.
        double value = -99;
        // Reader and check must agree on what a number is: the reader succeeds exactly where the
        // check gives something other than kInvalidNumber, too small and too large included.
        EXPECT_EQ(ReadTypedDouble(c.text, value), c.result != R::kInvalidNumber) << std::wstring(c.text);
        // The 0 in the rows of invalid numbers is a filler and is not compared.
        if (c.result != R::kInvalidNumber) {
            EXPECT_DOUBLE_EQ(value, c.value) << std::wstring(c.text);
        }
    }
}

TEST(ValueTextCheck, TypedDoublesTakeEitherSeparatorInTheCLocale)
{
    // A named object, so that it lives until the test ends and not just to the end of this
    // statement.
    const zktest::UserLocale plain("C");
    ASSERT_TRUE(plain.Available());
    ExpectOneSeparatorRule();
}

// German usage swaps the marks: the comma is the decimal separator and the point groups digits.
// That "1.5" still reads as 1.5 and "1.234,5" is still refused shows that the locale has no say.
TEST(ValueTextCheck, TypedDoublesTakeEitherSeparatorInAGermanLocale)
{
    ZK_USE_GERMAN_LOCALE(german);
    ExpectOneSeparatorRule();
}

// The same text can differ by kind. "08" is 8 in the decimal checks but no number in the int
// checks, where the leading zero means octal; there "0400" is 256, one above the limit. "-1" reads
// in a signed check and is too small, while in the unsigned decimal check it is no number at all.
TEST(ValueTextCheck, SignedAndUnsignedIntegersByBase)
{
    const SignedRange fiveAround{-5, 5, std::nullopt};
    // A signed range although it holds just 0 to 255, so that negative texts are read and then
    // judged by the minimum.
    const SignedRange byte{0, 255, std::nullopt};
    const SignedRange signedTolerable{10, 20, -7};
    const UnsignedRange unsignedByte{0, 255, std::nullopt};
    // 4000000000 is above INT32_MAX, so this row would fail if an unsigned value passed through a
    // signed 32-bit one.
    const UnsignedRange unsignedTolerable{10, 20, 4000000000u};
    // The rows at the edge of the type separate its range from the limits: "6" is too large for -5
    // to 5, but "2147483648" does not fit 32 signed bits and is no number. "0x80000000" is refused
    // likewise and does not wrap to INT32_MIN.
    ExpectResults<SignedRange>({
        {CheckDecimalValue, fiveAround, L"+5", R::kValid},        {CheckDecimalValue, fiveAround, L"6", R::kTooLarge},
        {CheckDecimalValue, fiveAround, L"-6", R::kTooSmall},     {CheckDecimalValue, fiveAround, L"-5", R::kValid},
        {CheckDecimalValue, fiveAround, L"2147483648", R::kInvalidNumber},
        {CheckDecimalValue, fiveAround, L"-2147483649", R::kInvalidNumber},
        {CheckDecimalValue, SignedRange{}, L"-2147483648", R::kValid},
        {CheckDecimalValue, byte, L"010", R::kValid},             {CheckDecimalValue, byte, L"08", R::kValid},
        {CheckDecimalValue, signedTolerable, L"-7", R::kValid},   {CheckDecimalValue, signedTolerable, L"-6", R::kTooSmall},
        {CheckIntValue, byte, L"0xFF", R::kValid},                {CheckIntValue, byte, L"0x100", R::kTooLarge},
        {CheckIntValue, byte, L"010", R::kValid},                 {CheckIntValue, byte, L"08", R::kInvalidNumber},
        {CheckIntValue, byte, L"017", R::kValid},                 {CheckIntValue, byte, L"09", R::kInvalidNumber},
        {CheckIntValue, byte, L"0400", R::kTooLarge},             {CheckIntValue, byte, L"-1", R::kTooSmall},
        {CheckIntValue, SignedRange{}, L"0x7FFFFFFF", R::kValid}, {CheckIntValue, SignedRange{}, L"0x80000000", R::kInvalidNumber},
        {CheckIntValue, SignedRange{}, L"2147483648", R::kInvalidNumber},
        {CheckIntValue, signedTolerable, L"-7", R::kValid},
    });
    // The unsigned edge is one step further on: 4294967295 is the last value that reads, and
    // 4294967296 is no number.
    ExpectResults<UnsignedRange>({
        {CheckUnsignedIntValue, unsignedByte, L"0xFF", R::kValid},  {CheckUnsignedIntValue, unsignedByte, L"0x100", R::kTooLarge},
        {CheckUnsignedIntValue, unsignedByte, L"010", R::kValid},   {CheckUnsignedIntValue, unsignedByte, L"08", R::kInvalidNumber},
        {CheckUnsignedIntValue, UnsignedRange{}, L"4294967295", R::kValid},
        {CheckUnsignedIntValue, UnsignedRange{}, L"4294967296", R::kInvalidNumber},
        {CheckUnsignedIntValue, unsignedTolerable, L"4000000000", R::kValid},
        {CheckUnsignedIntValue, unsignedTolerable, L"9", R::kTooSmall},
        {CheckUnsignedIntValue, unsignedTolerable, L"21", R::kTooLarge},
        {CheckUnsignedDecimalValue, unsignedByte, L"255", R::kValid}, {CheckUnsignedDecimalValue, unsignedByte, L"256", R::kTooLarge},
        {CheckUnsignedDecimalValue, unsignedByte, L"010", R::kValid}, {CheckUnsignedDecimalValue, unsignedByte, L"-1", R::kInvalidNumber},
        {CheckUnsignedDecimalValue, UnsignedRange{}, L"4294967296", R::kInvalidNumber},
        {CheckUnsignedDecimalValue, unsignedTolerable, L"4000000000", R::kValid},
    });

    // Checked against 1 to 0xFFFF. "10000" is 65536, one above the maximum, whereas "100000000"
    // needs a 33rd bit and is therefore an invalid number, not one too large.
    const struct {
        const wchar_t* text;
        R result;
    } hexCases[] = {
        {L"ffff", R::kValid}, {L"10000", R::kTooLarge}, {L"0", R::kTooSmall}, {L"100000000", R::kInvalidNumber},
    };
    for (const auto& c : hexCases)
        EXPECT_EQ(CheckHexValue(c.text, 1, 0xFFFF), c.result) << std::wstring(c.text);
}

TEST(ValueTextCheck, HexFieldsValidateTheTextTheyRead)
{
    // A field of a signed value reads eight digits as the two's complement
    // and takes back its own sign extension; one of an unsigned value shows
    // none and reads eight digits as they stand.
    const std::nullopt_t no = std::nullopt;
    // An empty optional means that the reader must refuse the text. Leading zeros do not count as
    // digits, so "00000000000000000001" is 1, while seventeen significant digits are too many.
    // "FFFFFFFF7FFFFFFF" has sixteen, but its bit 31 is clear, so it is no sign extension of eight
    // digits and both readers refuse it.
    const struct {
        const wchar_t* text;
        std::optional<int32_t> value;
        std::optional<uint32_t> unsignedValue;
    } cases[] = {
        {L"1A", 26, 26u},           {L"1Ah", 26, 26u},           {L"0x1A", 26, 26u},       {L"0X1a", 26, 26u},
        {L"001Ah", 26, 26u},        {L"1aH", 26, 26u},           {L"10", 16, 16u},         {L"FFh", 255, 255u},
        {L"FFFFFFFF", -1, 4294967295u}, {L"FFFFFFFFFFFFFFFFh", -1, no}, {L"80000000", INT32_MIN, 0x80000000u},
        {L"FFFFFFFF80000000h", INT32_MIN, no},                   {L"7FFFFFFF", INT32_MAX, 0x7FFFFFFFu},
        {L"00000000000000000001", 1, 1u},                        {L"00000000FFFFFFFFh", -1, 4294967295u},
        {L"100000000", no, no},     {L"FFFFFFFF7FFFFFFF", no, no}, {L"1FFFFFFFFFFFFFFFF", no, no},
        {L"", no, no},              {L"h", no, no},              {L"0x", no, no},          {L"0x1Ah", no, no},
        {L"-1A", no, no},           {L"1 A", no, no},            {L"1G", no, no},
    };
    for (const auto& c : cases) {
        // 12345 is the expected value of no row. Finding it again after a refusal shows that the
        // reader left its output untouched.
        int32_t value = 12345;
        EXPECT_EQ(ReadHexFieldText(c.text, value), c.value.has_value()) << std::wstring(c.text);
        EXPECT_EQ(value, c.value.value_or(12345)) << std::wstring(c.text);
        uint32_t unsignedValue = 12345;
        EXPECT_EQ(ReadUnsignedHexFieldText(c.text, unsignedValue), c.unsignedValue.has_value()) << std::wstring(c.text);
        EXPECT_EQ(unsignedValue, c.unsignedValue.value_or(12345)) << std::wstring(c.text);
    }

    // What the field shows of a value reads back as that value: a signed
    // value sign-extended, an unsigned one as it is.
    for (const uint32_t bits : {26u, 0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
        // The same 32 bits seen as signed: 0xFFFFFFFF becomes -1 and 0x80000000 becomes INT32_MIN.
        const auto shown = static_cast<int32_t>(bits);
        // The digits argument may change how the text looks, but not the value it reads back as.
        for (const int digits : {-1, 4, 8}) {
            // Widening through int64_t copies the sign into the upper half: INT32_MIN becomes
            // 0xFFFFFFFF80000000, whose upper 33 bits are all set, as ReadHexFieldText demands
            // beyond eight digits.
            const std::wstring text =
                FormatHex64(static_cast<uint64_t>(static_cast<int64_t>(shown)), digits, L"", L"h");
            int32_t value = 12345;
            EXPECT_TRUE(ReadHexFieldText(text, value)) << text;
            EXPECT_EQ(value, shown) << text;
            // Here bits is unsigned and widens with zeros, so 0xFFFFFFFF keeps eight significant
            // digits. A sign-extended text would have sixteen, which the unsigned reader refuses.
            const std::wstring unsignedText = FormatHex64(bits, digits, L"", L"h");
            uint32_t unsignedValue = 12345;
            EXPECT_TRUE(ReadUnsignedHexFieldText(unsignedText, unsignedValue)) << unsignedText;
            EXPECT_EQ(unsignedValue, bits) << unsignedText;
        }
    }

    // The limits judge the value read: "FFFFFFFF" is below a signed field's
    // minimum, above an unsigned field's maximum.
    const SignedRange zeroTo255{0, 255, std::nullopt};
    // The minimum is 16 because an unsigned value cannot fall below 0: with it "F", which is 15,
    // becomes too small here while it stays valid in the signed range.
    const UnsignedRange unsigned16To255{16, 255, std::nullopt};
    const struct {
        const wchar_t* text;
        R result;
        R unsignedResult;
    } limits[] = {
        {L"10", R::kValid, R::kValid},         {L"FFh", R::kValid, R::kValid},
        {L"F", R::kValid, R::kTooSmall},       {L"100h", R::kTooLarge, R::kTooLarge},
        {L"FFFFFFFF", R::kTooSmall, R::kTooLarge},
        {L"100000000", R::kInvalidNumber, R::kInvalidNumber}, {L"xyz", R::kInvalidNumber, R::kInvalidNumber},
    };
    for (const auto& c : limits) {
        EXPECT_EQ(CheckHexFieldValue(c.text, zeroTo255), c.result) << std::wstring(c.text);
        EXPECT_EQ(CheckUnsignedHexFieldValue(c.text, unsigned16To255), c.unsignedResult) << std::wstring(c.text);
    }
    // The tolerable value is compared with the number read, not with the text: -1 matches
    // "FFFFFFFFh" in a signed field, and the unsigned field needs 4294967295 for the same digits.
    EXPECT_EQ(CheckHexFieldValue(L"FFFFFFFFh", SignedRange{0, 255, -1}), R::kValid);
    EXPECT_EQ(CheckUnsignedHexFieldValue(L"FFFFFFFFh", UnsignedRange{16, 255, 4294967295u}), R::kValid);
    // The default range spans the whole type, so the largest value passes without a tolerable one.
    EXPECT_EQ(CheckUnsignedHexFieldValue(L"FFFFFFFF", UnsignedRange{}), R::kValid);
}

// U+1F600 takes two code units, so together with the "a" it makes three: it fits a maximum of 3
// but not of 2. U+00E4 is a single unit, however many bytes another encoding would need. A maximum
// of 0 admits the empty text alone.
TEST(ValueTextCheck, StringLengthsInUtf16CodeUnits)
{
    const struct {
        int32_t maximum;
        const wchar_t* text;
        R result;
    } cases[] = {
        {3, L"abc", R::kValid},    {3, L"abcd", R::kTooLong},    {3, L"", R::kValid},
        {3, L"a\U0001F600", R::kValid}, {2, L"a\U0001F600", R::kTooLong}, {1, L"\u00e4", R::kValid},
        {0, L"", R::kValid},       {0, L"a", R::kTooLong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckStringValue(c.text, c.maximum), c.result) << c.maximum << " " << std::wstring(c.text);
}

TEST(ValueTextCheck, ResultTexts)
{
    EXPECT_EQ(ValidationResultText(R::kValid), L"valid.");
    EXPECT_EQ(ValidationResultText(R::kInvalidNumber), L"Invalid number!");
    EXPECT_EQ(ValidationResultText(R::kTooSmall), L"Value too small!");
    EXPECT_EQ(ValidationResultText(R::kTooLarge), L"Value too large!");
    EXPECT_EQ(ValidationResultText(R::kTooLong), L"Text too long!");
    // A plain number selects the int32_t overload, since a scoped enumeration takes no implicit
    // conversion. Codes on both sides of the enumeration have to reach the fallback text, with the
    // minus sign kept.
    EXPECT_EQ(ValidationResultText(7), L"Unknown error # 7!");
    EXPECT_EQ(ValidationResultText(-2), L"Unknown error # -2!");
}

} // namespace
} // namespace zk
