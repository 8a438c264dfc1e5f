/*
 * Pins down the command rules with two tables of inputs and results, without any window. The first
 * runs whole commands through ReadDialogCommand, the second runs bare file names through
 * IsInsideSchematicsFolder.
 */
#include "app/panes/schematic_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace schematic {
namespace {

using Kind = DialogCommand::Kind;

TEST(SchematicDialogCommand, OpensGroupsAndLayoutsAndSwallowsTheRest)
{
    struct Case {
        std::wstring text;
        Kind kind;
        int group;
        std::wstring file;
    };
    // Numbers follow C notation: 0x10 is 16, 010 is octal and gives 8, and x is no number and
    // gives -1. Names are compared with case, so "Parameter(5)" is swallowed, and so is a command
    // with two arguments or none.
    const std::vector<Case> cases = {
        {L"parameter(0x10)", Kind::kParameter, 16, L""},
        {L"parameter(5)", Kind::kParameter, 5, L""},
        {L"parameter(010)", Kind::kParameter, 8, L""},
        {L"parameter(x)", Kind::kParameter, -1, L""},
        {L"parameter(1,2)", Kind::kNone, 0, L""},
        {L"Parameter(5)", Kind::kNone, 0, L""},
        {L"schematic(pump.xml)", Kind::kSchematic, 0, L"pump.xml"},
        {L"schematic(detail/pump.xml)", Kind::kSchematic, 0, L"detail/pump.xml"},
        {L"schematic(a,b)", Kind::kNone, 0, L""},
        {L"Schematic(x)", Kind::kNone, 0, L""},
        {L"schematic()", Kind::kNone, 0, L""},
        {L"schematic(../secret.xml)", Kind::kNone, 0, L""},
        {L"parameterpanel(5)", Kind::kNone, 0, L""},
        {L"add2sidebar(196613)", Kind::kNone, 0, L""},
        {L"", Kind::kNone, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text.begin(), c.text.end()));
        const DialogCommand command = ReadDialogCommand(c.text);
        EXPECT_EQ(command.kind, c.kind);
        if (c.kind == Kind::kParameter) {
            EXPECT_EQ(command.group, c.group);
        }
        EXPECT_EQ(command.file, c.file);
        // Just the one refused path sets the flag. "schematic()" has no argument to judge and is
        // swallowed without it.
        EXPECT_EQ(command.leavesFolder, c.text == L"schematic(../secret.xml)");
    }
}

TEST(SchematicDialogCommand, LayoutFilesStayInsideTheFolder)
{
    struct Case {
        std::wstring file;
        bool inside;
    };
    // "pages\..\x.xml" would end up inside the folder again, yet it is refused: ".." steps are not
    // resolved, one is enough. Both kinds of slash separate steps, and dots within a longer name
    // do no harm.
    const std::vector<Case> cases = {
        {L"cockpit.xml", true},
        {L"pages/pump.xml", true},
        {L"..x.xml", true},
        {L"a..b/c.xml", true},
        {L"", false},
        {L"/etc/passwd", false},
        {L"\\\\server\\share.xml", false},
        {L"C:\\layout.xml", false},
        {L"..", false},
        {L"../cockpit.xml", false},
        {L"pages/../../cockpit.xml", false},
        {L"pages\\..\\x.xml", false},
        {L"pages/..", false},
    };
    for (const Case& c : cases) {
        // Copies the characters one by one for the trace, which works because the names in the
        // table are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.file.begin(), c.file.end()));
        EXPECT_EQ(IsInsideSchematicsFolder(c.file), c.inside);
    }
}

} // namespace
} // namespace schematic
