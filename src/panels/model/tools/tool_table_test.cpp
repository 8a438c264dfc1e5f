/*
 * Checks the fixed tool table in two ways: row by row through ToolTable, and by name through
 * ToolTableEntry with expected values written out by hand. The image test builds a small folder
 * tree of its own, so its expected paths do not depend on where the test program runs.
 */
#include "panels/model/tools/tool_table.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace panels {
namespace {

TEST(ToolTable, ThirtyRowsWithUniqueNames)
{
    // Row 0 is left out of the loop because no name is meant to find it. A repeated name fails
    // twice: the set refuses it, and a lookup can return only one of the two rows.
    const auto table = ToolTable();
    ASSERT_EQ(table.size(), 30u);
    std::set<std::wstring> names;
    for (std::size_t row = 1; row < table.size(); ++row) {
        EXPECT_TRUE(names.insert(table[row].name_).second) << row;
        EXPECT_EQ(ToolTableEntry(table[row].name_).GetIndex(), static_cast<std::int32_t>(row));
    }
}

TEST(ToolTableEntry, FindsByExactName)
{
    struct Case {
        const wchar_t* name;
        std::int32_t row;
        std::int32_t commandId;
        const wchar_t* label;
        const wchar_t* shortHelp;
        const wchar_t* longHelp;
    };
    // Row 1 has no texts, so its label is a single blank and both helps are empty. The last three
    // names differ from a tool by case, by a trailing blank or by being empty; all must fall to
    // row 0 and its "Unknown" texts.
    const Case cases[] = {
        {L"readPAR", 12, 6003, L"Read", L"Read parameters from device", L"Read parameters from device"},
        {L"open", 2, 5000, L"Open", L"Open file", L"Open file"},
        {L"internal oscilloscope", 22, 6017, L"Internal Oscilloscope", L"Internal Oscilloscope function",
         L"Internal Oscilloscope function"},
        {L"multipump", 29, 6020, L"Multipump", L"Show Multipump Panel", L"Show Multipump Panel"},
        {L"dummy", 1, -1, L" ", L"", L""},
        {L"Open", 0, 0, L"Unknown", L"Unknown", L"Unknown"},
        {L"read ", 0, 0, L"Unknown", L"Unknown", L"Unknown"},
        {L"", 0, 0, L"Unknown", L"Unknown", L"Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolTableEntry entry(c.name);
        EXPECT_EQ(entry.IsValid(), c.row != 0);
        EXPECT_EQ(entry.GetIndex(), c.row);
        EXPECT_EQ(entry.GetCommandId(), c.commandId);
        EXPECT_EQ(entry.GetLabel(), c.label);
        EXPECT_EQ(entry.GetShortHelp(), c.shortHelp);
        EXPECT_EQ(entry.GetLongHelp(), c.longHelp);
    }
}

TEST(ToolTableEntry, ImageLiesBesideTheProgram)
{
    const zktest::TempFolder folder;
    const std::filesystem::path program = folder.Path() / "bin" / "DRAVIKpc";
    // std::filesystem::canonical needs an existing path, so the folder is made first. The program
    // file itself is not created: the image path has to come from its folder alone.
    std::filesystem::create_directories(program.parent_path());
    // Links in the temporary path are resolved here, since the expected strings are compared
    // character by character.
    const std::filesystem::path bin = std::filesystem::canonical(program.parent_path());
    EXPECT_EQ(ToolTableEntry(L"readPAR").GetImageFileName(program), (bin / "resources" / "read.png").wstring());
    EXPECT_EQ(ToolTableEntry(L"dummy").GetImageFileName(program),
              (bin / "resources" / "transparent.png").wstring());
    // An unknown name gives an empty string, not the bare program folder.
    EXPECT_EQ(ToolTableEntry(L"Open").GetImageFileName(program), L"");
    // The running program's folder by default.
    EXPECT_TRUE(std::filesystem::path(ToolTableEntry(L"save").GetImageFileName()).is_absolute());
}

} // namespace
} // namespace panels
