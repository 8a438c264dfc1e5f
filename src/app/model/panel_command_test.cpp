/*
 * Checks the dispatch of command texts without a window. The main table sends each text through
 * the dispatch and then through the description, so one expected line covers kind, pane, number
 * and text together. Two further tests read the action's fields directly, for the case without a
 * document and for arguments that are not numbers.
 */
#include "app/model/panel_command.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PanelCommand, TableOfCommandTexts)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* action;
    };
    // 0x21 is 33 in hexadecimal, so both spellings of the group give the same number, while the
    // task text keeps the spelling it was given.
    const Case cases[] = {
        // Pane commands keep their text as the task text even when no pane fits.
        {L"parameterpanel(33)", L"pane Parameter group=33 task=parameterpanel(33)"},
        {L"parameterpanel(0x21)", L"pane Parameter group=33 task=parameterpanel(0x21)"},
        {L"parameterpanel()", L"task-only parameterpanel()"},
        {L"parameterpanel(2,33)", L"task-only parameterpanel(2,33)"},
        {L"cockpit()", L"pane Cockpit task=cockpit()"},
        {L"cockpit(main.xml)", L"task-only cockpit(main.xml)"},
        {L"scopepanel(1)", L"pane Scope task=scopepanel(1)"},
        {L"internalscopepanel()", L"pane InternalScope task=internalscopepanel()"},
        {L"actualvaluespanel()", L"pane ActualValues task=actualvaluespanel()"},
        {L"errorpanel()", L"pane ErrorState task=errorpanel()"},
        {L"controlpanel()", L"pane Control task=controlpanel()"},
        {L"emptypanel()", L"pane EmptySchematic task=emptypanel()"},
        {L"developer()", L"pane Developer task=developer()"},
        {L"simulation()", L"pane Simulation task=simulation()"},
        {L"deviceutilization()", L"pane DeviceUtilization task=deviceutilization()"},
        {L"multipump()", L"pane MultiPump task=multipump()"},
        {L"errorwindow()", L"window errState 3"},
        {L"parameter(7)", L"dialog parameter 7"},
        {L"parameter()", L"none"},
        {L"parameter(7,8)", L"none"},
        {L"schematic(x.xml)", L"dialog schematic x.xml"},
        {L"schematic()", L"none"},
        {L"add2sidebar(1200)", L"sidebar-add 1200"},
        {L"add2sidebar()", L"sidebar-add -"},
        {L"setsidebarname(Mine)", L"sidebar-name Mine"},
        {L"setsidebarname(a,b)", L"sidebar-name -"},
        {L"deviceconnect(COM3)", L"deviceconnect COM3"},
        {L"deviceconnect()", L"none"},
        // Names are compared exactly; a text without "(" has no name.
        {L"parameterpanel", L"none"},
        {L"cockpit", L"none"},
        {L"Parameterpanel(33)", L"none"},
        {L"parameterpanels(33)", L"none"},
        {L"foo(1)", L"none"},
        {L"", L"none"},
        {L"(33)", L"none"},
    };
    for (const Case& c : cases) {
        // The trace adds the command text to a failure; several rows expect the same "none", so
        // the action line alone would not tell which one failed.
        SCOPED_TRACE(testing::Message() << "text: " << testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(DescribePanelCommandAction(DispatchPanelCommand(c.text, true)), c.action);
    }
}

// With a document these texts would give panes, dialogs, a tool window or at least a changed task
// text. The empty task text shows that the document is checked before a pane command is handled.
TEST(PanelCommand, NothingWithoutDocument)
{
    for (const wchar_t* text : {L"parameterpanel(33)", L"parameterpanel()", L"errorwindow()", L"parameter(7)",
                                L"schematic(x.xml)", L"add2sidebar(1)", L"deviceconnect(COM3)"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        const PanelCommandAction action = DispatchPanelCommand(text, false);
        EXPECT_EQ(action.kind_, PanelCommandAction::Kind::kNone);
        EXPECT_TRUE(action.taskText_.empty());
    }
}

// An argument that is not a number still counts as one argument, so the pane and the side-bar
// command are accepted and the -1 in number_ is the one sign of it.
TEST(PanelCommand, ArgumentsThatAreNoNumber)
{
    const PanelCommandAction pane = DispatchPanelCommand(L"parameterpanel(abc)", true);
    EXPECT_EQ(pane.kind_, PanelCommandAction::Kind::kPane);
    EXPECT_EQ(pane.number_, -1);
    const PanelCommandAction control = DispatchPanelCommand(L"add2sidebar(x)", true);
    EXPECT_TRUE(control.hasSingleArgument_);
    EXPECT_EQ(control.number_, -1);
}

} // namespace
} // namespace app
