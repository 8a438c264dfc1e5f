/*
 * Checks what VariantValue conversions, kind changes, text reading and assignments return, store
 * and mark in the state word. Most tests run a table of cases, each on a fresh or copied value,
 * and name the failing row. The text-form tests write values as kind name and text and read them
 * back, also under a German locale, where file texts must keep the C decimal point. Statuses are
 * often preset to one the case does not expect, so that a missing write would show.
 */
#include "zk/value/variant_value.h"

#include "zk/platform/c_locale.h"
#include "zk/value/number_print.h"
#include "support/user_locale.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace zk {
namespace {

using zktest::kNaN;
using zktest::kInf;
constexpr double kTwoTo63 = 9223372036854775808.0;

VariantValue Text(const wchar_t* text) { return VariantValue(text); }

// Keeps the double unrounded under the given kind, so a Float can hold 1e39, which is beyond every
// finite float. The status of the store is ignored because only the value matters.
VariantValue Stored(double value, VariantKind kind)
{
    VariantValue result;
    result.SetDouble(value, kind);
    return result;
}

// Each conversion runs with two defaults: when they come back, the
// conversion failed ("D"); otherwise the converted value's text.
template <typename T>
std::wstring Outcome(T first, T second)
{
    // A successful conversion gives the same result whatever the default, so a difference means
    // failure. Two NaNs also compare unequal although the conversion worked, hence the exception.
    if (first != second && !(std::is_floating_point_v<T> && std::isnan(first) && std::isnan(second)))
        return L"D";
    if constexpr (std::is_same_v<T, bool>)
        return first ? L"1" : L"0";
    else if constexpr (std::is_floating_point_v<T>)
        return DoubleToText(static_cast<double>(first));
    else if constexpr (std::is_signed_v<T>)
        return Int64ToText(first);
    else
        return UInt64ToText(first);
}

// The order of the results must match the expected lists and the target names of the table test.
// The numeric defaults 11 and 12 may even equal a real value: a source of 11 gives 11 twice and
// counts as converted.
std::vector<std::wstring> ConvertToEveryType(const VariantValue& v)
{
    return {
        Outcome(v.ToBool(false), v.ToBool(true)),
        Outcome(v.ToInt8(11), v.ToInt8(12)),
        Outcome(v.ToUInt8(11), v.ToUInt8(12)),
        Outcome(v.ToInt16(11), v.ToInt16(12)),
        Outcome(v.ToUInt16(11), v.ToUInt16(12)),
        Outcome(v.ToLong(11), v.ToLong(12)),
        Outcome(v.ToULong(11), v.ToULong(12)),
        Outcome(v.ToInt64(11), v.ToInt64(12)),
        Outcome(v.ToUInt64(11), v.ToUInt64(12)),
        Outcome(v.ToDouble(11), v.ToDouble(12)),
        Outcome(v.ToFloat(11), v.ToFloat(12)),
    };
}

// The comparison loop runs over the actual results, so expected needs all eleven entries; a
// shorter row would be read past its end.
struct ConversionRow {
    const char* source;
    VariantValue value;
    std::vector<std::wstring> expected;  // bool int8 uint8 int16 uint16 long ulong int64 uint64 double float
};

TEST(VariantConversions, EverySourceToEveryTargetOnTheEdges)
{
    const std::wstring d = L"D";
    // Sixteen significant digits of 9223372036854775808. The largest int64 prints the same as a
    // double, because it rounds up to 2^63.
    const std::wstring two63 = L"9.223372036854776e+18";
    // Some rows turn on one step of the code. A uint64 of 2^63 has no bool, since ToBool goes
    // through int64. The double 127.5 rounds to 128 and so leaves int8 but fits uint8. -0.7 is -1
    // for signed types and refused by unsigned ones. "0x10" is 16 for unsigned types only, because
    // signed texts are read in base 10 and stop at the x. 1e-310 lies below DBL_MIN and is false,
    // while 0.49999999999999994 is true though it rounds to 0.
    const ConversionRow rows[] = {
        {"int64 min", VariantValue(INT64_MIN),
         {L"1", d, d, d, d, d, d, L"-9223372036854775808", d, L"-" + two63, L"-" + two63}},
        {"int64 max", VariantValue(INT64_MAX),
         {L"1", d, d, d, d, d, d, L"9223372036854775807", L"9223372036854775807", two63, two63}},
        {"uint64 2^63", VariantValue(uint64_t{1} << 63),
         {d, d, d, d, d, d, d, d, L"9223372036854775808", two63, two63}},
        {"uint64 max", VariantValue(UINT64_MAX),
         {d, d, d, d, d, d, d, d, L"18446744073709551615", L"1.844674407370955e+19", L"1.844674407370955e+19"}},
        {"int8 -128", VariantValue(int8_t{-128}),
         {L"1", L"-128", d, L"-128", d, L"-128", d, L"-128", d, L"-128", L"-128"}},
        {"uint8 255", VariantValue(uint8_t{255}),
         {L"1", d, L"255", L"255", L"255", L"255", L"255", L"255", L"255", L"255", L"255"}},
        {"int64 2^31", VariantValue(int64_t{1} << 31),
         {L"1", d, d, d, d, d, L"2147483648", L"2147483648", L"2147483648", L"2147483648", L"2147483648"}},
        {"int64 -1", VariantValue(int64_t{-1}),
         {L"1", L"-1", d, L"-1", d, L"-1", d, L"-1", d, L"-1", L"-1"}},
        {"bool true", VariantValue(true),
         {L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1"}},
        {"double 2.5", VariantValue(2.5),
         {L"1", L"3", L"3", L"3", L"3", L"3", L"3", L"3", L"3", L"2.5", L"2.5"}},
        {"double -2.5", VariantValue(-2.5),
         {L"1", L"-2", d, L"-2", d, L"-2", d, L"-2", d, L"-2.5", L"-2.5"}},
        {"double -2.7", VariantValue(-2.7),
         {L"1", L"-3", d, L"-3", d, L"-3", d, L"-3", d, L"-2.7", L"-2.700000047683716"}},
        {"double -0.7", VariantValue(-0.7),
         {L"1", L"-1", d, L"-1", d, L"-1", d, L"-1", d, L"-0.7", L"-0.699999988079071"}},
        {"double 0.49999999999999994", VariantValue(0.49999999999999994),
         {L"1", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0.4999999999999999", L"0.5"}},
        {"double 127.5", VariantValue(127.5),
         {L"1", d, L"128", L"128", L"128", L"128", L"128", L"128", L"128", L"127.5", L"127.5"}},
        {"double NaN", VariantValue(kNaN), {L"1", d, d, d, d, d, d, d, d, L"nan", L"nan"}},
        {"double +inf", VariantValue(kInf), {L"1", d, d, d, d, d, d, d, d, L"inf", L"inf"}},
        {"double -inf", VariantValue(-kInf), {L"1", d, d, d, d, d, d, d, d, L"-inf", L"-inf"}},
        {"double 2^63", VariantValue(kTwoTo63),
         {L"1", d, d, d, d, d, d, d, L"9223372036854775808", two63, two63}},
        {"double -2^63", VariantValue(-kTwoTo63),
         {L"1", d, d, d, d, d, d, L"-9223372036854775808", d, L"-" + two63, L"-" + two63}},
        {"double 2^64", VariantValue(18446744073709551616.0),
         {L"1", d, d, d, d, d, d, d, d, L"1.844674407370955e+19", L"1.844674407370955e+19"}},
        {"double 3e9", VariantValue(3e9),
         {L"1", d, d, d, d, d, L"3000000000", L"3000000000", L"3000000000", L"3000000000", L"3000000000"}},
        {"double 1e300", VariantValue(1e300), {L"1", d, d, d, d, d, d, d, d, L"1e+300", d}},
        {"double 1e-310", VariantValue(1e-310),
         {L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", DoubleToText(1e-310), L"0"}},
        {"float 0.1f", VariantValue(0.1f),
         {L"1", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0.1000000014901161", L"0.1000000014901161"}},
        {"float kind holding 1e39", Stored(1e39, VariantKind::Float),
         {L"1", d, d, d, d, d, d, d, d, DoubleToText(1e39), d}},
        {"text ' 12'", Text(L" 12"),
         {L"1", L"12", L"12", L"12", L"12", L"12", L"12", L"12", L"12", L"12", L"12"}},
        {"text '12 '", Text(L"12 "), {d, d, d, d, d, d, d, d, d, d, d}},
        {"text '0x10'", Text(L"0x10"), {d, d, L"16", d, L"16", d, L"16", d, L"16", L"16", L"16"}},
        {"text '#ff'", Text(L"#ff"), {d, d, L"255", d, L"255", d, L"255", d, L"255", d, d}},
        {"text '-1'", Text(L"-1"),
         {L"1", L"-1", d, L"-1", d, L"-1", d, L"-1", L"18446744073709551615", L"-1", L"-1"}},
        {"text '99999999999999999999'", Text(L"99999999999999999999"),
         {d, d, d, d, d, d, d, d, d, L"1e+20", L"1.000000020040877e+20"}},
        {"text 'true'", Text(L"true"), {d, d, d, d, d, d, d, d, d, d, d}},
        {"text ''", Text(L""), {d, d, d, d, d, d, d, d, d, d, d}},
        {"absent text", Text(nullptr), {d, d, d, d, d, d, d, d, d, d, d}},
        {"text '1.5'", Text(L"1.5"), {d, d, d, d, d, d, d, d, d, L"1.5", L"1.5"}},
        {"text '1,5'", Text(L"1,5"), {d, d, d, d, d, d, d, d, d, d, d}},
        {"text '-1.#INF'", Text(L"-1.#INF"), {d, d, d, d, d, d, d, d, d, L"-inf", L"-inf"}},
        {"text 'nan'", Text(L"nan"), {d, d, d, d, d, d, d, d, d, L"nan", L"nan"}},
        {"text '1e999'", Text(L"1e999"), {d, d, d, d, d, d, d, d, d, d, d}},
        {"text '1e-400'", Text(L"1e-400"), {d, d, d, d, d, d, d, d, d, L"0", L"0"}},
        {"null", VariantValue(), {d, d, d, d, d, d, d, d, d, d, d}},
    };
    // These names label failures only, but they must keep the order of ConvertToEveryType to point
    // at the right target.
    const char* targets[] = {"bool", "int8", "uint8", "int16", "uint16", "long", "ulong", "int64", "uint64",
                             "double", "float"};
    for (const auto& row : rows) {
        const std::vector<std::wstring> actual = ConvertToEveryType(row.value);
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], row.expected[i]) << row.source << " to " << targets[i];
    }
}

TEST(VariantConversions, ThreeOverloadsOfEachWidthAgree)
{
    // The number must fit all the types compared. Otherwise both sides could return the default 0
    // and agree without having converted anything. 65535 is the largest that a uint16 holds.
    const VariantValue value(L"65535");
    EXPECT_EQ(value.ToInt(0), value.ToLong(0));
    EXPECT_EQ(value.ToInt32(0), value.ToLong(0));
    EXPECT_EQ(value.ToUInt(0), value.ToULong(0));
    EXPECT_EQ(value.ToUInt32(0), value.ToULong(0));
    EXPECT_EQ(value.ToUShort(0), value.ToUInt16(0));
}

TEST(VariantConversions, StatusesTellWhyAConversionFailed)
{
    struct Case {
        const char* what;
        VariantError status;
        VariantError expected;
    };
    // The conversions write these entries by reference, and the table below copies them. They must
    // therefore all run before the table is built.
    VariantError s[12];
    VariantValue().ToInt64Status(s[0], true);
    Text(L"").ToInt64Status(s[1], true);
    Text(L"").ToInt64Status(s[2], false);
    Text(L"12 ").ToDoubleStatus(s[3], true);
    Text(L"12 ").ToDoubleStatus(s[4], false);
    // Lenient parsing forgives trailing characters but not an overflow, so this one fails without
    // strict as well.
    Text(L"99999999999999999999").ToInt64Status(s[5], false);
    VariantValue(kNaN).ToUInt64Status(s[6], true);
    VariantValue(UINT64_MAX).ToInt64Status(s[7], true);
    VariantValue(int64_t{-1}).ToUInt64Status(s[8], true);
    // The text parses to 300 without complaint; OutOfRange comes from the range check laid over
    // the conversion. The next line does the same for the unsigned side.
    Text(L"300").ToInt64InRange(s[9], -128, 127);
    Text(L"300").ToUInt64InRange(s[10], 255);
    // Leniently, a text without digits is not an error: the missing-digits check in FinishParse
    // runs only when strict.
    Text(L"abc").ToUInt64Status(s[11], false);
    const Case cases[] = {
        {"null", s[0], VariantError::NullValue},
        {"empty strict", s[1], VariantError::EmptyText},
        {"empty lenient", s[2], VariantError::Ok},
        {"trailing blank strict", s[3], VariantError::TrailingCharacters},
        {"trailing blank lenient", s[4], VariantError::Ok},
        {"overflowing text", s[5], VariantError::NotConvertible},
        {"NaN to uint64", s[6], VariantError::OutOfRange},
        {"uint64 max to int64", s[7], VariantError::OutOfRange},
        {"-1 to uint64", s[8], VariantError::OutOfRange},
        {"300 in -128..127", s[9], VariantError::OutOfRange},
        {"300 up to 255", s[10], VariantError::OutOfRange},
        {"lenient text without digits", s[11], VariantError::Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.status, c.expected) << c.what;
    // Reusing the first entry does no harm here, since the table holds copies and has already been
    // checked.
    EXPECT_EQ(VariantValue(UINT64_MAX).ToInt64Status(s[0], true), -1) << "the bit pattern comes with the status";
}

TEST(VariantConversions, AStrictTextWithoutDigitsIsNoNumber)
{
    // The texts are a bare prefix, a bare sign or blanks. In each the parser finds no number, and
    // strict reading must not pass that off as a 0.
    struct Case {
        const wchar_t* text;
        VariantKind kind;
    };
    const Case cases[] = {
        {L"0x", VariantKind::UInt64}, {L"#", VariantKind::UInt64}, {L"#", VariantKind::ULong},
        {L"0X", VariantKind::UInt8},  {L"   ", VariantKind::Int64}, {L"\t", VariantKind::Long},
        {L" ", VariantKind::UInt16},  {L"+", VariantKind::Int16},
        {L"-", VariantKind::UInt64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' to " << VariantValue::GetKindName(c.kind));
        VariantValue value = Text(c.text);
        EXPECT_EQ(value.ChangeKind(c.kind), VariantError::TrailingCharacters);
        VariantError status = VariantError::Ok;
        // The returned 0 looks like a valid result, so the status has to be checked along with it.
        EXPECT_EQ(Text(c.text).ToUInt64Status(status, true), 0u);
        EXPECT_EQ(status, VariantError::TrailingCharacters);
        // The range check finds 0 within the limits and keeps TrailingCharacters, which is enough
        // to bring back the default.
        EXPECT_EQ(Text(c.text).ToULong(77), 77u) << "the caller's default";
        EXPECT_EQ(Text(c.text).ToLong(-5), -5) << "the caller's default";
    }
    // The counterpart: the same prefix followed by digits is a number, 1 * 16 + 15 = 31.
    VariantError status = VariantError::NotConvertible;
    EXPECT_EQ(Text(L"0x1f").ToUInt64Status(status, true), 31u);
    EXPECT_EQ(status, VariantError::Ok);
}

// The fields status, kind and text describe the value after the change, also when the change
// failed, because ChangeKind stores the result under the new kind even then.
struct KindChangeCase {
    const char* what;
    VariantValue source;
    VariantKind target;
    VariantError status;
    VariantKind kind;
    const wchar_t* text;
    // Expects the state bit, which is not the same as the OutOfRange status. 1e10 to Long is
    // stored whole and marked. NaN to Long has the status too, but what gets stored is 0, which
    // fits, so the bit stays clear.
    bool outOfRange;
};

TEST(VariantChangeKind, StoresWhatTheConversionGave)
{
    // The statuses come from two places. For the largest uint64 to Int64 the conversion fails and
    // its bit pattern -1 is stored. For 300 to UInt8 the conversion works and the setter objects,
    // keeping 300. The unknown storage is the exception to storing: the Long 5 remains. The Float
    // row reads 3.5e38, just above the largest float of about 3.4028e38.
    const KindChangeCase cases[] = {
        {"text 12abc to int64", Text(L"12abc"), VariantKind::Int64, VariantError::TrailingCharacters,
         VariantKind::Int64, L"0", false},
        {"double 1e10 to long", VariantValue(1e10), VariantKind::Long, VariantError::OutOfRange, VariantKind::Long,
         L"10000000000", true},
        {"uint64 max to int64", VariantValue(UINT64_MAX), VariantKind::Int64, VariantError::OutOfRange,
         VariantKind::Int64, L"-1", false},
        {"int64 -1 to uint64", VariantValue(int64_t{-1}), VariantKind::UInt64, VariantError::OutOfRange,
         VariantKind::UInt64, L"18446744073709551615", false},
        {"double -2.7 to long", VariantValue(-2.7), VariantKind::Long, VariantError::Ok, VariantKind::Long, L"-3",
         false},
        {"double NaN to long", VariantValue(kNaN), VariantKind::Long, VariantError::OutOfRange, VariantKind::Long,
         L"0", false},
        {"double 2^63 to int64", VariantValue(kTwoTo63), VariantKind::Int64, VariantError::OutOfRange,
         VariantKind::Int64, L"0", false},
        {"null to long", VariantValue(), VariantKind::Long, VariantError::NullValue, VariantKind::Long, L"0", false},
        {"int64 300 to uint8", VariantValue(int64_t{300}), VariantKind::UInt8, VariantError::OutOfRange,
         VariantKind::UInt8, L"300", true},
        {"double 2.5 to string", VariantValue(2.5), VariantKind::String, VariantError::Ok, VariantKind::String,
         L"2.5", false},
        {"null to string", VariantValue(), VariantKind::String, VariantError::Ok, VariantKind::String, L"", false},
        {"text to null", Text(L"abc"), VariantKind::Null, VariantError::Ok, VariantKind::Null, L"<null>", false},
        {"long to an unknown storage", VariantValue(5), static_cast<VariantKind>(0x105),
         VariantError::UnsupportedKind, VariantKind::Long, L"5", false},
        {"float 0.1f to double", VariantValue(0.1f), VariantKind::Double, VariantError::Ok, VariantKind::Double,
         L"0.1000000014901161", false},
        {"text 1e999 to double", Text(L"1e999"), VariantKind::Double, VariantError::NotConvertible,
         VariantKind::Double, L"0", false},
        {"text 70000 to uint16", Text(L"70000"), VariantKind::UInt16, VariantError::OutOfRange,
         VariantKind::UInt16, L"70000", true},
        {"text 3.4e38 to float", Text(L"3.5e38"), VariantKind::Float, VariantError::OutOfRange, VariantKind::Float,
         L"3.5e+38", true},
        {"long 7 to error", VariantValue(7), VariantKind::Error, VariantError::Ok, VariantKind::Error, L"7", false},
    };
    for (const auto& c : cases) {
        // The table is const, so each change of kind works on a copy.
        VariantValue value(c.source);
        EXPECT_EQ(value.ChangeKind(c.target), c.status) << c.what;
        EXPECT_EQ(value.GetKind(), c.kind) << c.what;
        // The default text appears only for a value that ended as null, which keeps null apart
        // from an empty text.
        EXPECT_EQ(value.ToString(L"<null>"), c.text) << c.what;
        EXPECT_EQ((value.GetStateWord() & VariantOutOfRange) != 0, c.outOfRange) << c.what;
    }
}

TEST(VariantChangeKind, AnOutOfRangeResultConvertsOnlyToTheDefault)
{
    // 1e10 needs more than 32 bits. The Long keeps the whole number beside its out-of-range mark,
    // so nothing is cut off.
    VariantValue value(1e10);
    ASSERT_EQ(value.ChangeKind(VariantKind::Long), VariantError::OutOfRange);
    // ToLong checks the stored number against the 32-bit limits and gives the default, while
    // ToInt64 below still gets the full 10000000000.
    EXPECT_EQ(value.ToLong(-1), -1);
    EXPECT_EQ(value.ToInt64(-1), 10000000000);
}

TEST(VariantChangeKind, SameKindOnlyClearsTheLastStoreBits)
{
    VariantValue value(L"abc");
    // The text has to differ from the first one, or the store would not count as a change and
    // there would be no bit to clear.
    value.SetText(L"abd");
    ASSERT_NE(value.GetStateWord() & VariantValueChanged, 0u);
    EXPECT_EQ(value.ChangeKind(VariantKind::String), VariantError::Ok);
    // ChangeKind clears the value-changed and kind-changed bits and returns before any store.
    // VariantChanged is not among the bits it clears and so remains.
    EXPECT_EQ(value.GetStateWord(), VariantChanged);
}

TEST(VariantSetFromText, AFailedParseLeavesTheValueAsItWas)
{
    struct Case {
        VariantKind kind;
        const wchar_t* text;
        VariantError status;
    };
    // The cases cover each way a parse can fail: no digits, leftover characters, empty or absent
    // text, and a number too large for int64 or double.
    const Case cases[] = {
        {VariantKind::Long, L"abc", VariantError::TrailingCharacters},
        {VariantKind::Long, L"12 ", VariantError::TrailingCharacters},
        {VariantKind::Long, L"", VariantError::EmptyText},
        {VariantKind::Long, nullptr, VariantError::EmptyText},
        {VariantKind::Int64, L"99999999999999999999", VariantError::NotConvertible},
        {VariantKind::UInt64, L"-", VariantError::TrailingCharacters},
        {VariantKind::Double, L"1e999", VariantError::NotConvertible},
        {VariantKind::Double, L"1.5x", VariantError::TrailingCharacters},
    };
    for (const auto& c : cases) {
        // Int8 is none of the target kinds in the table, so a kind changed by mistake would be
        // noticed.
        VariantValue value(int8_t{7});
        // Starting from a state word of 0 makes the last check meaningful: a bit found there must
        // come from the failed call.
        value.ClearState();
        // The absent text is replaced in the message, because a null pointer cannot be printed as
        // a string.
        EXPECT_EQ(value.SetFromText(c.kind, c.text), c.status) << (c.text ? c.text : L"<absent>");
        EXPECT_EQ(value.GetKind(), VariantKind::Int8);
        EXPECT_EQ(value.ToLong(0), 7);
        EXPECT_EQ(value.GetStateWord(), 0u);
    }
}

TEST(VariantSetFromText, StoresWhatParses)
{
    VariantValue value;
    // 70000 parses as an unsigned number but exceeds 65535. The failure comes from the setter,
    // which keeps the number and marks it, so this is not a failed parse that leaves the value
    // alone.
    EXPECT_EQ(value.SetFromText(VariantKind::UInt16, L"70000"), VariantError::OutOfRange);
    EXPECT_EQ(value.ToString(), L"70000");
    EXPECT_NE(value.GetStateWord() & VariantOutOfRange, 0u);

    EXPECT_EQ(value.SetFromText(VariantKind::Double, L"-1.#IND"), VariantError::Ok);
    EXPECT_TRUE(std::isnan(value.ToDouble(0)));
    // Unsigned kinds accept the hexadecimal prefix, so this reads as 16.
    EXPECT_EQ(value.SetFromText(VariantKind::ULong, L"0x10"), VariantError::Ok);
    EXPECT_EQ(value.ToULong(0), 16u);

    // For a text kind the null pointer stays an absent text, which TextOf returns as null. The
    // number kinds would answer EmptyText.
    EXPECT_EQ(value.SetFromText(VariantKind::String, static_cast<const wchar_t*>(nullptr)), VariantError::Ok);
    EXPECT_EQ(VariantValue::TextOf(&value), nullptr);
    // Text kinds take the characters as they are; the blanks that would fail a strict number are
    // kept.
    EXPECT_EQ(value.SetFromText(VariantKind::String, L" 1 "), VariantError::Ok);
    EXPECT_TRUE(value.TextEquals(L" 1 "));

    // An unknown storage turns the value into null, where ChangeKind would have left it untouched.
    EXPECT_EQ(value.SetFromText(static_cast<VariantKind>(0x105), L"1"), VariantError::UnsupportedKind);
    EXPECT_TRUE(value.IsNull());
}

TEST(VariantFromTypedText, ReportsTheStatusOfABadValue)
{
    struct Case {
        const wchar_t* kindName;
        const wchar_t* text;
        VariantKind kind;
        const wchar_t* value;
        VariantError status;
    };
    // "Double" shows that a capital in the kind name does not matter. "1,5" stops at the comma and
    // the result stays null. "bogus" is refused before its text is looked at, "null" ignores its
    // text, and a bool keeps the 7 it was given instead of turning it into 1.
    const Case cases[] = {
        {L"uint16", L"70000", VariantKind::UInt16, L"70000", VariantError::OutOfRange},
        {L"Double", L"2.5", VariantKind::Double, L"2.5", VariantError::Ok},
        {L"double", L"1,5", VariantKind::Null, L"<null>", VariantError::TrailingCharacters},
        {L"long", L"", VariantKind::Null, L"<null>", VariantError::EmptyText},
        {L"bogus", L"1", VariantKind::Null, L"<null>", VariantError::UnsupportedKind},
        {L"null", L"5", VariantKind::Null, L"<null>", VariantError::Ok},
        {L"error", L"-5", VariantKind::Error, L"-5", VariantError::Ok},
        {L"string", L"", VariantKind::String, L"", VariantError::Ok},
        {L"bool", L"7", VariantKind::Bool, L"7", VariantError::Ok},
    };
    for (const auto& c : cases) {
        // No case expects NotConvertible, so a status that was not written would fail the
        // comparison.
        VariantError status = VariantError::NotConvertible;
        const VariantValue value = VariantValue::FromTypedText(c.kindName, c.text, &status);
        SCOPED_TRACE(testing::Message() << c.kindName << " '" << c.text << "'");
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(value.GetKind(), c.kind);
        EXPECT_EQ(value.ToString(L"<null>"), c.value);
        // This holds for the out-of-range uint16 as well, since FromTypedText clears the state
        // after the store. Its status is then the only sign.
        EXPECT_EQ(value.GetStateWord(), 0u);
    }
}

// Every kind written as its kind name and value text reads back as the same
// value: the way property maps and parameter lists store values.
std::vector<VariantValue> ValuesOfEveryKind()
{
    std::vector<VariantValue> values;
    // These kinds have limits to take from MinOf and MaxOf, the values most likely to break in
    // text. Double, String, Null and Error get chosen values further down.
    const VariantKind kinds[] = {VariantKind::Int64, VariantKind::UInt64, VariantKind::Bool, VariantKind::Int8,
                                 VariantKind::UInt8, VariantKind::Int16, VariantKind::UInt16, VariantKind::Long,
                                 VariantKind::ULong, VariantKind::Float};
    for (VariantKind kind : kinds) {
        values.push_back(VariantValue::MinOf(kind));
        values.push_back(VariantValue::MaxOf(kind));
    }
    // Not DBL_MAX: it prints as 1.797693134862316e+308, beyond the largest
    // double, because sixteen digits cannot hold it.
    const double doubles[] = {0.0, -0.0, 0.1, 1.0 / 3.0, -2.5e-300, DBL_MIN, 4.9406564584124654e-324,
                              1.7e308, kInf, -kInf, 0.1 + 0.2};
    for (double x : doubles)
        values.push_back(VariantValue(x));
    values.push_back(VariantValue(0.1f));
    values.push_back(VariantValue(FLT_MIN));
    // Holds the characters that markup and quoted formats treat specially, and one character
    // outside the 16-bit range, which takes two units where wchar_t has 16 bits.
    values.push_back(VariantValue(L"text with \"quotes\", <tags> & \u00E4\u20AC\U0001F600"));
    values.push_back(VariantValue(L""));
    values.push_back(VariantValue(L" 12 "));
    values.push_back(VariantValue());
    VariantValue error;
    error.SetInt64(-2147024891, VariantKind::Error);
    // Removes whatever state the store left, because FromTypedText also clears the state of the
    // values it returns.
    error.ClearState();
    values.push_back(error);
    return values;
}

void ExpectRoundTrip(const VariantValue& value)
{
    const std::wstring kindName = VariantValue::GetKindName(value.GetKind());
    std::wstring text;
    VariantValue back;
    VariantError status = VariantError::NotConvertible;
    {
        // The scope covers writing and reading alike. With only one of them inside, a German user
        // would write a comma and read a point, or the reverse.
        CLocaleScope scope(LocaleCategory::Numeric);
        text = value.ToString();
        back = VariantValue::FromTypedText(kindName, text, &status);
    }
    SCOPED_TRACE(testing::Message() << kindName << " '" << text << "'");
    EXPECT_EQ(status, VariantError::Ok);
    EXPECT_EQ(back.GetKind(), value.GetKind());
    // The other kinds must come back exactly. That includes Float: nine significant digits
    // identify any float, and sixteen are written.
    if (value.GetKind() != VariantKind::Double) {
        EXPECT_TRUE(back.IsIdentical(value));
        return;
    }
    // Sixteen significant digits: the text is within half a unit of its last
    // digit, and reading it adds up to half an ulp; together more than the
    // comparison's tolerance.
    EXPECT_EQ(text.find(L','), std::wstring::npos);
    const double x = value.ToDouble(0);
    // Infinity needs its own comparison, because the difference of two equal infinities is NaN and
    // would fail any tolerance. For zero and the smallest denormal the tolerance below works out
    // as 0, so those must match exactly.
    if (std::isinf(x))
        EXPECT_EQ(back.ToDouble(0), x);
    else
        EXPECT_NEAR(back.ToDouble(0), x, std::fabs(x) * 1e-15);
}

TEST(VariantTextForm, EveryKindReadsBackFromItsFileText)
{
    for (const VariantValue& value : ValuesOfEveryKind())
        ExpectRoundTrip(value);

    // NaN is left out of the shared list since it does not equal itself; here it is enough that
    // the value read back is a NaN.
    const VariantValue nan = VariantValue::FromTypedText(L"double", VariantValue(kNaN).ToString());
    EXPECT_TRUE(std::isnan(nan.ToDouble(0)));
}

// The extremes of doubles written as files write them, read back and written
// again: the second text is the first, and the value is the one written or,
// where sixteen digits cannot hold it, its neighbour within them.
TEST(VariantTextForm, ExtremeDoublesSurviveTwoSaves)
{
    const double extremes[] = {DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, 4.9406564584124654e-324,
                               2.2250738585072009e-308, 0.1, -0.1, 1e-320, DBL_MAX / 3};
    // Stays in force for the whole test, including the two reads after the loop.
    CLocaleScope scope(LocaleCategory::Numeric);
    for (const double x : extremes) {
        const std::wstring first = VariantValue(x).ToString();
        SCOPED_TRACE(testing::Message() << x << " '" << first << "'");
        VariantError status = VariantError::NotConvertible;
        // For DBL_MAX the sixteen-digit text is 1.797693134862316e+308, a little above the largest
        // double, about 1.7976931348623157e+308. It still has to read as a finite number.
        const VariantValue back = VariantValue::FromTypedText(L"double", first, &status);
        ASSERT_EQ(status, VariantError::Ok);
        const double y = back.ToDouble(0);
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_NEAR(y, x, std::fabs(x) * 1e-15);
        // The loss happens once at most: the value read back prints as the same text, so saving
        // again does not let it drift.
        EXPECT_EQ(back.ToString(), first);
    }
    // The rounded-up text of DBL_MAX reads as DBL_MAX itself and is not refused as an overflow, as
    // 1e999 is.
    EXPECT_EQ(VariantValue::FromTypedText(L"double", L"1.797693134862316e+308").ToDouble(0), DBL_MAX);
    EXPECT_EQ(VariantValue::FromTypedText(L"double", L"0.1").ToDouble(0), 0.1);
}

TEST(VariantTextForm, RandomDoublesReadBackWithinTheTolerance)
{
    // The fixed seed gives the same numbers on each run with a given standard library, so a
    // failure can be repeated.
    std::mt19937_64 random(3);
    // Drawing the exponent and not the number spreads the values evenly over the magnitudes from
    // 1e-300 to 1e300. Drawn directly, nearly all of them would lie close to the upper end.
    std::uniform_real_distribution<double> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i)
        ExpectRoundTrip(VariantValue(std::pow(10.0, exponent(random)) * (i % 2 ? 1 : -1)));
}

TEST(VariantTextForm, FileTextsStayInTheCLocaleUnderAGermanUser)
{
    ZK_USE_GERMAN_LOCALE(german);
    // No C locale scope is active at this point, so the text carries the comma. ExpectRoundTrip
    // opens its own scope and therefore gets the point.
    EXPECT_EQ(VariantValue(2.5).ToString(), L"2,5") << "views show the user's separator";
    for (const VariantValue& value : ValuesOfEveryKind())
        ExpectRoundTrip(value);
    // Without the scope reading follows the user's locale too, and "2,5" is a number here although
    // the C locale would stop at the comma.
    EXPECT_EQ(VariantValue::FromTypedText(L"double", L"2,5").ToDouble(0), 2.5);
}

TEST(VariantAssign, ModesOfTheModeWord)
{
    // The source carries a state word of its own so that the last check can tell whether the state
    // was taken over.
    const VariantValue source(L"42", 0x10000);
    struct Case {
        const char* what;
        uint32_t modeWord;
        VariantError status;
        VariantKind kind;
        const wchar_t* text;
    };
    // The mode is the hexadecimal digit in the hundreds: 0x500 is mode 5. In 0x2500 the added
    // 0x2000 demands equal kinds, and as a String source does not match the Int8 target, the call
    // is refused before converting.
    const Case cases[] = {
        {"1 keeps", 0x100, VariantError::Ok, VariantKind::Int8, L"7"},
        {"2 refuses", 0x200, VariantError::SharedNull, VariantKind::Int8, L"7"},
        {"6 refuses", 0x600, VariantError::SharedNull, VariantKind::Int8, L"7"},
        {"0 refuses", 0x000, VariantError::SharedNull, VariantKind::Int8, L"7"},
        {"3 takes the source's kind", 0x300, VariantError::Ok, VariantKind::String, L"42"},
        {"4 takes the source's kind", 0x400, VariantError::Ok, VariantKind::String, L"42"},
        {"5 converts to the own kind", 0x500, VariantError::Ok, VariantKind::Int8, L"42"},
        {"5 with the same-kind bit", 0x2500, VariantError::UnsupportedKind, VariantKind::Int8, L"7"},
    };
    for (const auto& c : cases) {
        VariantValue value(int8_t{7});
        EXPECT_EQ(value.AssignWithMode(source, c.modeWord), c.status) << c.what;
        EXPECT_EQ(value.GetKind(), c.kind) << c.what;
        EXPECT_EQ(value.ToString(), c.text) << c.what;
    }

    VariantValue value(int8_t{7});
    // Mode 5 reads leniently here, so the blank after 42 is passed over.
    EXPECT_EQ(value.AssignWithMode(VariantValue(L"42 "), 0x500), VariantError::Ok) << "lenient without bit 14";
    EXPECT_EQ(value.ToString(), L"42");
    // 0x4000 makes the same mode strict. The call fails and, as StoreConverted stores regardless,
    // leaves 0 in the value until the next assignment replaces it.
    EXPECT_EQ(value.AssignWithMode(VariantValue(L"43 "), 0x4500), VariantError::TrailingCharacters);
    EXPECT_EQ(value.AssignWithMode(source, 0x8500), VariantError::Ok);
    // The whole word equals the source's, so the change bits of the store are gone as well.
    EXPECT_EQ(value.GetStateWord(), 0x10000u) << "bit 15 takes the source's state";
}

TEST(VariantAssign, AssignAndKeepKind)
{
    VariantValue value(int16_t{1});
    // Assign takes over the kind of the source, so the Int16 becomes a Double and does not round
    // 2.5 to 3.
    EXPECT_EQ(value.Assign(VariantValue(2.5)), VariantError::Ok);
    EXPECT_EQ(value.GetKind(), VariantKind::Double);
    // The kind stays Double, but the value is now 0, because a failed conversion is stored. The
    // lenient call after it reads 3.5 from the same text.
    EXPECT_EQ(value.AssignKeepKind(VariantValue(L"3.5 "), true), VariantError::TrailingCharacters);
    EXPECT_EQ(value.AssignKeepKind(VariantValue(L"3.5 "), false), VariantError::Ok);
    EXPECT_EQ(value.ToDouble(0), 3.5);
    // Source and target are the same object, which leads to ChangeKind. 3.5 is read out before the
    // store and rounds half up to 4.
    EXPECT_EQ(value.SetConverted(VariantKind::Long, value, false), VariantError::Ok);
    EXPECT_EQ(value.ToString(), L"4");
}

TEST(VariantGetInto, ReplacesTheVariableAndReportsAChange)
{
    bool changed = false;
    int32_t number = 5;
    // The conversion works but gives the 5 already there, so the call returns false and leaves the
    // flag alone. The return value tells of a change, not of success.
    EXPECT_FALSE(VariantValue(5).GetInto(number, &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(VariantValue(L"6").GetInto(number, &changed));
    EXPECT_EQ(number, 6);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(VariantValue(L"x").GetInto(number, &changed)) << "a failed conversion keeps the old content";
    EXPECT_EQ(number, 6);
    EXPECT_TRUE(changed) << "the flag is never cleared";

    double nan = kNaN;
    // The old and the new content are both NaN, yet this counts as a replacement. The call also
    // shows that the flag may be left out.
    EXPECT_TRUE(VariantValue(kNaN).GetInto(nan)) << "a NaN never equals itself";
    std::wstring text = L"old";
    // A null converts to the default, which is the variable's own text, so "old" stays and no
    // change is reported.
    EXPECT_FALSE(VariantValue().GetInto(text));
    EXPECT_TRUE(VariantValue(2.5).GetInto(text));
    EXPECT_EQ(text, L"2.5");
    uint8_t small = 1;
    // 300 does not fit a uint8, so the old content comes back as the default; the number is not
    // cut down to its low byte, 44.
    EXPECT_FALSE(VariantValue(300).GetInto(small));
    EXPECT_EQ(small, 1);
}

} // namespace
} // namespace zk
