#include "zk/input/syntax_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

TEST(SyntaxChecker, WholeTextsByKind)
{
    const SyntaxChecker any;
    const SyntaxCheckerDouble real;
    const SyntaxCheckerUnsignedDecimal decimal;
    const SyntaxCheckerHex hex;
    const SyntaxCheckerUnsignedInt cInt;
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
        {real, L"1.2.3", false},  {real, L"1..5", false},    {real, L"1 ", false},     {real, L"--1", false},
        {decimal, L"007", true},  {decimal, L"", false},     {decimal, L"0x10", false}, {decimal, L"+1", false},
        {hex, L"DEADbeef", true}, {hex, L"0x10", false},     {hex, L"", false},
        {cInt, L"0x1F", true},    {cInt, L"0XfF", true},     {cInt, L"17", true},      {cInt, L"0x", false},
        {cInt, L"0x1G", false},   {cInt, L"1F", false},      {cInt, L"+1", false},     {cInt, L"-1", false},
        {cInt, L"-0x10", false},  {cInt, L"0x-1", false},    {cInt, L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.checker.IsValidText(c.text), c.valid) << std::wstring(c.text);
}

TEST(SyntaxChecker, TypableCharactersAndClones)
{
    EXPECT_TRUE(SyntaxCheckerDouble().IsValidChar(L','));
    EXPECT_TRUE(SyntaxCheckerDouble().IsValidChar(L'e'));
    EXPECT_FALSE(SyntaxCheckerDouble().IsValidChar(L'x'));
    EXPECT_FALSE(SyntaxCheckerUnsignedDecimal().IsValidChar(L'-'));
    EXPECT_TRUE(SyntaxCheckerUnsignedInt().IsValidChar(L'X'));
    EXPECT_FALSE(SyntaxCheckerUnsignedInt().IsValidChar(L'+'));
    EXPECT_FALSE(SyntaxCheckerHex().IsValidChar(L'g'));

    const SyntaxCheckerUnsignedInt original;
    const std::unique_ptr<SyntaxChecker> copy = original.Clone();
    EXPECT_FALSE(copy->IsValidText(L"-1"));
    EXPECT_TRUE(copy->IsValidText(L"0x10"));
}

} // namespace
} // namespace zk
