/*
 * Runs tables of texts and characters through the syntax checkers and compares each answer with
 * the one expected. Four tests cover whole texts, clock times under several flag sets, single
 * typable characters, and clones. The rows hold references to the base class, so the virtual call
 * reaches the checker of the row's kind. No test changes a checker, so the constant objects are
 * shared between tests and the order of tests does not matter.
 */
#include "zk/input/syntax_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

// These kinds carry no data, so one constant object of each can stand in many rows.
// SyntaxCheckerTime is missing here because its flags differ from row to row.
const SyntaxChecker any;
const SyntaxCheckerDouble real;
const SyntaxCheckerDecimal signedDecimal;
const SyntaxCheckerUnsignedDecimal decimal;
const SyntaxCheckerHex hex;
const SyntaxCheckerInt cSigned;
const SyntaxCheckerUnsignedInt cInt;
const SyntaxCheckerHexField hexField;

// The rows judge form alone, so texts that may still fail as values pass here: "007" and "010"
// have the form of a number, and sixteen F with an "h" pass for a hex field. The refused rows sit
// close to the accepted ones: "1e5" against "1e", "0x1A" and "1Ah" against "0x1Ah", which has both
// prefix and suffix.
TEST(SyntaxChecker, WholeTextsByKind)
{
    // A reference, not a copy: copying into a SyntaxChecker member would slice off the derived
    // class and leave the base, which accepts every text.
    const struct {
        const SyntaxChecker& checker;
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {any, L"", true},         {any, L"what ever", true},
        {real, L"5", true},       {real, L"-5", true},       {real, L"+0.5", true},    {real, L"1.", true},
        {real, L".5", true},      {real, L",5", true},       {real, L"1,25", true},    {real, L"1e5", true},
        {real, L"2.5E-3", true},  {real, L"", false},        {real, L"+", false},      {real, L"-", false},
        {real, L".", false},      {real, L"e5", false},      {real, L"1e", false},     {real, L"1e+", false},
        {real, L"1e-", false},    {real, L"1.2.3", false},   {real, L"1..5", false},   {real, L"1 ", false},
        {real, L"--1", false},    {real, L"1.234,5", false}, {real, L"1,2,3", false},
        {signedDecimal, L"-12", true},  {signedDecimal, L"+7", true},    {signedDecimal, L"007", true},
        {signedDecimal, L"", false},    {signedDecimal, L"-", false},    {signedDecimal, L"+-1", false},
        {signedDecimal, L"0x5", false}, {signedDecimal, L"1-", false},   {signedDecimal, L" 1", false},
        {decimal, L"007", true},  {decimal, L"", false},     {decimal, L"0x10", false}, {decimal, L"+1", false},
        {hex, L"DEADbeef", true}, {hex, L"0x10", false},     {hex, L"", false},        {hex, L"10h", false},
        {cSigned, L"0x1F", true}, {cSigned, L"0XfF", true},  {cSigned, L"-12", true},  {cSigned, L"+7", true},
        {cSigned, L"010", true},  {cSigned, L"0x", false},   {cSigned, L"0X", false},  {cSigned, L"0x1G", false},
        {cSigned, L"1F", false},  {cSigned, L"-0x1", false}, {cSigned, L"0x-1", false}, {cSigned, L"", false},
        {cInt, L"0x1F", true},    {cInt, L"0XfF", true},     {cInt, L"17", true},      {cInt, L"0x", false},
        {cInt, L"0x1G", false},   {cInt, L"1F", false},      {cInt, L"+1", false},     {cInt, L"-1", false},
        {cInt, L"-0x10", false},  {cInt, L"0x-1", false},    {cInt, L"", false},
        {hexField, L"1A", true},  {hexField, L"1Ah", true},  {hexField, L"0x1A", true}, {hexField, L"001AH", true},
        {hexField, L"FFFFFFFFFFFFFFFFh", true},              {hexField, L"10", true},  {hexField, L"h", false},
        {hexField, L"0x", false}, {hexField, L"0x1Ah", false}, {hexField, L"-1A", false}, {hexField, L"1G", false},
        {hexField, L"", false},   {hexField, L"1A h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.checker.IsValidText(c.text), c.valid) << std::wstring(c.text);
}

// The flags are sums: 15 is all four, 12 is seconds and milliseconds on a twelve-hour clock, 2 is
// the 24-hour clock alone. So "13:00" fails under 12, and "13:00 pm" fails even under 15, because
// a suffix needs an hour from 1 to 12; "0:00 am" fails for the same reason.
TEST(SyntaxChecker, ClockTimesAsTheFlagsAllow)
{
    const struct {
        uint32_t flags;
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {15, L"0:00", true},          {15, L"23:59", true},          {15, L"7:05:09", true},
        {15, L"10:30:15.250", true},  {15, L"10:30pm", true},        {15, L"10:30   AM", true},
        {15, L"12:00 am", true},      {15, L"7:5", true},            {15, L"012:30", true},
        {15, L"12 am", false},        {15, L"24:00", false},         {15, L"13:00 pm", false},
        {15, L"10:30:15.2500", false}, {15, L"10:30 pm ", false},    {15, L"0:00 am", false},
        {15, L"10:60", false},        {15, L"10:30 p", false},       {15, L"10:30 pmx", false},
        {15, L"", false},             {15, L":30", false},           {15, L"10:", false},
        {15, L"0123:30", false},      {15, L"10:30:", false},        {15, L"10:30:15.", false},
        {2, L"10:30:00", false},      {2, L"10:30 am", false},       {2, L"23:00", true},
        {12, L"12:59:59.999", true},  {12, L"13:00", false},         {12, L"10:30:00", true},
        {4, L"10:30:15", true},       {4, L"10:30:15.250", false},   {8, L"10:30:15.250", true},
        {0, L"12:00", true},          {0, L"12:00 am", false},       {1, L"12:00AM", true},
    };
    // The flags go into the message because a text can occur under several of them: "10:30:15.250"
    // is valid under 15 and 8 but not under 4.
    for (const auto& c : cases)
        EXPECT_EQ(SyntaxCheckerTime(c.flags).IsValidText(c.text), c.valid) << c.flags << " " << std::wstring(c.text);
}

TEST(SyntaxChecker, TypableCharacters)
{
    // The two extremes: without flags a time takes digits and ':' alone, with all flags also '.',
    // the space and the letters of "am" and "pm" in either case.
    const SyntaxCheckerTime bareTime(0);
    const SyntaxCheckerTime fullTime(15);
    const struct {
        const SyntaxChecker& checker;
        const wchar_t* accepted;
        const wchar_t* refused;
    } cases[] = {
        {real, L"0123456789+-.,eE", L"xX aAfh"},
        {signedDecimal, L"0123456789+-", L".,eExa "},
        {decimal, L"0123456789", L"+-.,xa"},
        {cSigned, L"0123456789+-abcdefABCDEFxX", L"gGhH.,"},
        {cInt, L"0123456789abcdefABCDEFxX", L"+-gh."},
        {hex, L"0123456789abcdefABCDEF", L"xXhH+-g"},
        {hexField, L"0123456789abcdefABCDEFxXhH", L"+-g ."},
        {bareTime, L"0123456789:", L". aApPmM-"},
        {fullTime, L"0123456789:. aApPmM", L"-+bx,"},
    };
    // A character is judged without its position, so passing here promises nothing about a text:
    // '+' may be typed into a real field, yet "+" alone is no valid text.
    for (const auto& c : cases) {
        for (const wchar_t* p = c.accepted; *p != L'\0'; ++p)
            EXPECT_TRUE(c.checker.IsValidChar(*p)) << std::wstring(1, *p);
        for (const wchar_t* p = c.refused; *p != L'\0'; ++p)
            EXPECT_FALSE(c.checker.IsValidChar(*p)) << std::wstring(1, *p);
    }
    // A letter outside ASCII shows that the base class sets no limit on the character set.
    EXPECT_TRUE(any.IsValidChar(L'\u00e4'));
}

TEST(SyntaxChecker, ClonesKeepClassAndFlags)
{
    // The two texts together identify the class: the base and SyntaxCheckerInt would accept "-1",
    // and the plain decimal and hex checkers would refuse "0x10".
    const SyntaxCheckerUnsignedInt original;
    const std::unique_ptr<SyntaxChecker> copy = original.Clone();
    EXPECT_FALSE(copy->IsValidText(L"-1"));
    EXPECT_TRUE(copy->IsValidText(L"0x10"));

    // The temporary is gone after this statement, so the clone has to hold its own flags.
    const std::unique_ptr<SyntaxChecker> time = SyntaxCheckerTime(2).Clone();
    // Asserted, not expected, because the reference cast in the next line would throw
    // std::bad_cast for another class.
    ASSERT_NE(dynamic_cast<SyntaxCheckerTime*>(time.get()), nullptr);
    EXPECT_EQ(dynamic_cast<SyntaxCheckerTime&>(*time).GetFlags(), 2u);
    // Flag 2 at work, not just stored: hour 23 needs it, and the seconds in "10:30:00" are refused
    // without their own flag.
    EXPECT_TRUE(time->IsValidText(L"23:00"));
    EXPECT_FALSE(time->IsValidText(L"10:30:00"));

    // "-1" tells the signed kinds from their unsigned counterparts, and the suffix in "1Ah" tells
    // the hex field from SyntaxCheckerHex.
    EXPECT_FALSE(SyntaxCheckerInt().Clone()->IsValidText(L"1F"));
    EXPECT_TRUE(SyntaxCheckerInt().Clone()->IsValidText(L"-1"));
    EXPECT_TRUE(SyntaxCheckerDecimal().Clone()->IsValidText(L"-1"));
    EXPECT_TRUE(SyntaxCheckerHexField().Clone()->IsValidText(L"1Ah"));
}

} // namespace
} // namespace zk
