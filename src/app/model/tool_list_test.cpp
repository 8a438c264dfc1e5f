/*
 * Covers the tool list from its text to the finished lines: which lines are accepted or refused
 * and under which number, how a refused line is reported, and how a file is read from disk. The
 * parsing cases work on text in memory; only the last test needs a temporary folder.
 */
#include "app/model/tool_list.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

// Puts the line number in front of the fields, so a case also fails if the right tool is reported
// for the wrong line.
std::wstring Accepted(const ToolList& list)
{
    std::wstring text;
    for (const ToolLine& tool : list.tools_)
        text += std::to_wstring(tool.lineNumber_) + L":" + tool.name_ + L"|" + tool.type_ + L"|" + tool.command_ + L";";
    return text;
}

TEST(ToolList, HeaderSkippedSeparatorDetectedBadLinesRefused)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        const wchar_t* accepted;
        std::vector<std::size_t> refusedLines;
    };
    const Case cases[] = {
        {"header only", L"Name;Type;Command\r\n", L"", {}},
        {"empty file", L"", L"", {}},
        {"semicolons", L"Name;Type;Command\r\nTrace;nowait;tools/trace.sh\r\n", L"2:Trace|nowait|tools/trace.sh;", {}},
        {"tabs and quotes", L"h\n\"Flash, fast\"\twait\t/opt/flash\n", L"2:Flash, fast|wait|/opt/flash;", {}},
        {"commas, empty lines", L"h\n\na,nowait,b\n\nc,wait,d,extra\n", L"3:a|nowait|b;5:c|wait|d;", {}},
        {"type case counts", L"h\nTrace;Wait;trace.sh\n", L"", {2}},
        {"missing fields", L"h\nTrace;wait\n;wait;x\nT;nowait;\nlonely\n", L"", {2, 3, 4, 5}},
        {"good after bad", L"h\nA;later;x\nB;wait;y\n", L"3:B|wait|y;", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolList list = ParseToolList(c.text);
        EXPECT_EQ(Accepted(list), c.accepted);
        std::vector<std::size_t> refused;
        for (const ToolLine& line : list.refused_)
            refused.push_back(line.lineNumber_);
        EXPECT_EQ(refused, c.refusedLines);
    }
}

TEST(ToolList, RefusedLineNamesEveryField)
{
    // The second bad line has a single field, so its message must show the type and command as
    // empty quotes instead of leaving them out.
    const ToolList list = ParseToolList(L"Name;Type;Command\nTrace;Wait;trace.sh\nx\n");
    ASSERT_EQ(list.refused_.size(), 2u);
    EXPECT_EQ(FormatToolLineError(list.refused_[0]),
              L"E1011 Error in line 2 in developer\\tools.csv:\nname = 'Trace'\ntype = 'Wait'\ncommand = 'trace.sh'");
    EXPECT_EQ(FormatToolLineError(list.refused_[1]),
              L"E1011 Error in line 3 in developer\\tools.csv:\nname = 'x'\ntype = ''\ncommand = ''");
}

TEST(ToolList, ReadsFileInAnyEncoding)
{
    const zktest::TempFolder folder;
    ToolList list;
    EXPECT_EQ(ReadToolList(folder.Path() / "tools.csv", list), ToolListRead::kMissing);
    // The folder itself exists but is not a file, which must be told apart from the missing file
    // above.
    EXPECT_EQ(ReadToolList(folder.Path(), list), ToolListRead::kUnreadable);

    const std::filesystem::path file = folder.Path() / "tools.csv";
    {
        // UTF-16LE with its mark, as the text tables are written.
        std::ofstream out(file, std::ios::binary);
        // The code units go out as they lie in memory, two bytes each, so the file is
        // little-endian on a little-endian machine. The umlaut shows that the text was really
        // decoded.
        const std::u16string text = u"\uFEFFName\tType\tCommand\r\nWärme\tnowait\tbin/heat\r\n";
        out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
    }
    ASSERT_EQ(ReadToolList(file, list), ToolListRead::kRead);
    ASSERT_EQ(list.tools_.size(), 1u);
    EXPECT_EQ(list.tools_[0].name_, L"Wärme");
    // The kept line has its tabs but neither the carriage return nor the line feed.
    EXPECT_EQ(list.tools_[0].text_, L"Wärme\tnowait\tbin/heat");
    EXPECT_FALSE(list.tools_[0].Waits());
}

} // namespace
} // namespace app
