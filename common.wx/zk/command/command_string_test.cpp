/*
 * Runs command texts through the parser and compares every getter with a table row, then tests the
 * comma splitter by itself. The table mixes ordinary commands with broken ones, such as a missing
 * bracket or nested brackets, because the parser has no error result and must still give a defined
 * name and argument list.
 */
#include "zk/command/command_string.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const wchar_t* text;
    const wchar_t* name;
    std::vector<std::wstring> arguments;
    int32_t asLong;
};

TEST(CommandString, SplitsNameAndArgumentsAndReadsTheNumber)
{
    // An asLong of -1 has several causes: no argument, more than one, no digit, or a value outside
    // 32 bits. "010" is octal and gives 8, and "Show(5,)" reads as 5 because its trailing empty
    // piece is dropped before counting.
    const ParseCase cases[] = {
        {L"Refresh()", L"Refresh", {}, -1},
        {L"Open(5)", L"Open", {L"5"}, 5},
        {L"Open(0x1F)", L"Open", {L"0x1F"}, 31},
        {L"Open(010)", L"Open", {L"010"}, 8},
        {L"Open( 7 )", L"Open", {L" 7 "}, 7},
        {L"Open(12ab)", L"Open", {L"12ab"}, 12},
        {L"Open(ab)", L"Open", {L"ab"}, -1},
        {L"Open(1,2)", L"Open", {L"1", L"2"}, -1},
        {L"Open(99999999999)", L"Open", {L"99999999999"}, -1},
        {L"Open(0xFFFFFFFF)", L"Open", {L"0xFFFFFFFF"}, -1},
        {L"Open(2147483647)", L"Open", {L"2147483647"}, 2147483647},
        {L"Open(-2147483648)", L"Open", {L"-2147483648"}, INT32_MIN},
        {L"Open(-2147483649)", L"Open", {L"-2147483649"}, -1},
        {L"Open(-0x10)", L"Open", {L"-0x10"}, -16},
        {L"Open(+5)", L"Open", {L"+5"}, 5},
        {L"Open()", L"Open", {}, -1},
        {L"Open(-)", L"Open", {L"-"}, -1},
        {L"Show(,5)", L"Show", {L"", L"5"}, -1},
        {L"Show(5,)", L"Show", {L"5"}, 5},
        {L"Show(5,,6)", L"Show", {L"5", L"", L"6"}, -1},
        {L"Show(,,)", L"Show", {L""}, -1},
        {L"Show(5,,)", L"Show", {L"5"}, 5},
        {L"Refresh", L"", {}, -1},
        {L"", L"", {}, -1},
        {L"Open(5", L"Open", {}, -1},
        {L"Open(5)junk", L"Open", {L"5"}, 5},
        {L"Run(a(b),c)", L"Run(a", {L"a(b)", L"c"}, -1},
        {L"Say(\"a,b\")", L"Say", {L"\"a", L"b\""}, -1},
        {L"Go)(1)", L"Go)", {L"1"}, 1},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
        const zk::CommandString command(c.text);
        EXPECT_EQ(command.GetText(), c.text);
        EXPECT_EQ(command.GetName(), c.name);
        // Stops the test on a wrong count, as the checks below assume the arguments match the row.
        ASSERT_EQ(command.GetArgumentCount(), static_cast<int>(c.arguments.size()));
        // The default stands in only for a missing argument: "Show(,5)" has an empty first one and
        // returns that.
        EXPECT_EQ(command.GetArgument(L"default"), c.arguments.empty() ? L"default" : c.arguments[0]);
        EXPECT_EQ(command.GetArgumentAsLong(), c.asLong);
    }
}

TEST(CommandString, SplitterKeepsInnerEmptiesAndDropsTrailingOnes)
{
    // "," splits into two empty pieces, of which the last is dropped and the first is kept.
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"", {}},
        {L",", {L""}},
        {L"a", {L"a"}},
        {L",a", {L"", L"a"}},
        {L"a,,", {L"a"}},
        {L",,a,,b,", {L"", L"", L"a", L"", L"b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zk::SplitCommandArguments(c.text), c.pieces) << testing::PrintToString(std::wstring(c.text));
}

} // namespace
