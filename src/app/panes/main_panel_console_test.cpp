/*
 * Checks that the console's rows stay equal to the log's lines, through the pane with the shared
 * run log and through the list alone with logs of its own. The pane tests go through the event
 * loop where a line is logged after the pane was made; the list test calls Fill and Update
 * directly, which lets it set how many lines lie between two updates. The run log carries over
 * from test to test, so expected counts start from what it already holds.
 */
#include "app/panes/console_line_list.h"
#include "app/panes/main_panel_console.h"
#include "app/panes/pane_test_support.h"
#include "zk/log/log_lines.h"
#include "zk/log/run_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using panes_test::HostFrame;

// Writes count lines numbered from 0: a count of 3 and the stem "old " give "old 0" to "old 2".
void LogLines(int count, const std::wstring& stem)
{
    for (int n = 0; n < count; ++n)
        zk::LogMessage(stem + std::to_wstring(n));
}

// The control keeps its row count apart from the lines, so both are compared with the log.
bool ShowsTheLog(const ConsoleLineList& list)
{
    return list.GetItemCount() == static_cast<long>(zk::GetLogLines().size()) &&
           list.GetLines() == zk::GetLogLines();
}

TEST(MainPanelConsoleTest, ShowsEveryLineThenAppendsNewOnes)
{
    const size_t before = zk::GetLogLines().size();
    LogLines(10, L"line ");
    HostFrame host;
    auto* pane = new MainPanelConsole(nullptr, host.Get());
    host.Dock(pane);
    ConsoleLineList* list = pane->GetList();
    EXPECT_EQ(list->GetName(), "listCtrl");
    EXPECT_EQ(list->GetItemCount(), static_cast<long>(before + 10));
    EXPECT_EQ(list->GetItemText(static_cast<long>(before + 9)), "line 9");

    zk::LogMessage(L"one more");
    // The update runs from the event loop, so the test pumps until the row is there.
    ASSERT_TRUE(zktest::PumpUntil([&] { return list->GetItemCount() == static_cast<long>(before + 11); }));
    EXPECT_EQ(list->GetItemText(static_cast<long>(before + 10)), "one more");
    pane->Destroy();
}

TEST(MainPanelConsoleTest, ErrorLinesAreRed)
{
    HostFrame host;
    zk::LogMessage(L"fine");
    zk::LogError(zk::GetConsoleErrorPrefix() + L"broken");
    auto* pane = new MainPanelConsole(nullptr, host.Get());
    ConsoleLineList* list = pane->GetList();
    const long last = list->GetItemCount() - 1;
    ASSERT_GE(last, 1);
    EXPECT_FALSE(list->IsErrorRow(last - 1));
    ASSERT_TRUE(list->IsErrorRow(last));
    EXPECT_EQ(list->OnGetItemAttr(last)->GetTextColour(), wxColour(255, 0, 0));
    EXPECT_EQ(list->OnGetItemAttr(last - 1), nullptr);
    pane->Destroy();
}

TEST(MainPanelConsoleTest, LogThatDroppedOldLinesIsShownAnew)
{
    const long full = static_cast<long>(zk::LogLines::kHighestIndex + 1);
    // Tops the log up to its limit, less what it already holds, so the next line makes it drop.
    LogLines(static_cast<int>(full - static_cast<long>(zk::GetLogLines().size())), L"old ");
    HostFrame host;
    auto* pane = new MainPanelConsole(nullptr, host.Get());
    ConsoleLineList* list = pane->GetList();
    ASSERT_EQ(list->GetItemCount(), full);

    zk::LogMessage(L"after the drop");
    ASSERT_TRUE(zktest::PumpUntil([&] { return ShowsTheLog(*list); }));
    // With a limit of 1000 and a drop of 200, 1001 - 200 = 801 rows would remain.
    EXPECT_EQ(list->GetItemCount(), full + 1 - static_cast<long>(zk::LogLines::kDropCount));
    EXPECT_EQ(list->GetItemText(list->GetItemCount() - 1), "after the drop");
    pane->Destroy();
}

TEST(ConsoleLineListTest, RowsStayTheLogsLinesWhateverItDroppedBetweenUpdates)
{
    struct Case {
        size_t before;
        size_t added;
    };
    // The last case starts with room for 11 more lines, so the drop falls among the 300 added.
    const Case cases[] = {
        {0, 5},
        {10, 1},
        // The drop takes rows the list shows; it has seen every line.
        {zk::LogLines::kHighestIndex + 1, 1},
        // More lines than the drop between two updates: some never shown.
        {zk::LogLines::kHighestIndex + 1, zk::LogLines::kDropCount + 50},
        {zk::LogLines::kHighestIndex - 10, 300},
    };
    HostFrame host;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.added);
        zk::LogLines log;
        for (size_t n = 0; n < c.before; ++n)
            log.Add(L"old " + std::to_wstring(n));
        auto* list = new ConsoleLineList(host.Get());
        list->Fill(log.LinesAfter(0));
        for (size_t n = 0; n < c.added; ++n)
            log.Add(L"new " + std::to_wstring(n));
        list->Update(log.LinesAfter(list->GetLogged()));
        EXPECT_EQ(list->GetItemCount(), static_cast<long>(log.Lines().size()));
        EXPECT_TRUE(list->GetLines() == log.Lines());
        list->Destroy();
    }
}

TEST(MainPanelConsoleTest, ADestroyedPaneHearsOfNoLine)
{
    HostFrame host;
    auto* pane = new MainPanelConsole(nullptr, host.Get());
    // Deleted directly, so the pane is gone before the next line is logged.
    delete pane;
    zk::LogMessage(L"nobody listens");
    zktest::Pump(50ms);
    SUCCEED() << "no event reached the deleted pane (ASan would report it)";
}

} // namespace
