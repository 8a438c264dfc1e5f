/*
 * Checks the capped list of log lines and the rule that turns a batch interface into a log file
 * name. The list tests log numbered lines, so a line's text is also its position in the run and
 * shows which lines were dropped. The name test runs a table of interfaces through one function
 * and needs no log.
 */
#include "zk/log/log_file_name.h"
#include "zk/log/log_lines.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(LogLines, DropsTheOldestHundredWhenTheCapIsPassed)
{
    LogLines log;
    for (int i = 0; i < 10001; ++i)
        log.Add(std::to_wstring(i));
    EXPECT_EQ(log.Lines().size(), 10001u);
    EXPECT_EQ(log.Lines().front(), L"0");

    log.Add(L"new");
    ASSERT_EQ(log.Lines().size(), 9902u);
    EXPECT_EQ(log.Lines().front(), L"100");
    EXPECT_EQ(log.Lines().back(), L"new");
}

TEST(LogLines, HandsOutOnlyTheLinesAfterACountUnlessTheyWereDropped)
{
    LogLines log;
    for (int i = 0; i < 10002; ++i)
        log.Add(std::to_wstring(i));
    // 10,002 logged, the oldest 100 dropped: lines 100 to 10,001 are held.
    struct Row {
        std::uint64_t seen;
        bool restart;
        std::size_t count;
        std::wstring first;
    };
    const Row rows[] = {
        {10001, false, 1, L"10001"},
        {10002, false, 0, L""},
        {100, false, 9902, L"100"},
        {99, true, 9902, L"100"},
        {0, true, 9902, L"100"},
        {10003, true, 9902, L"100"},
    };
    for (const Row& row : rows) {
        const LogLinesAfter after = log.LinesAfter(row.seen);
        EXPECT_EQ(after.logged, 10002u);
        EXPECT_EQ(after.firstHeld, 100u);
        EXPECT_EQ(after.restart, row.restart) << row.seen;
        ASSERT_EQ(after.lines.size(), row.count) << row.seen;
        if (row.count > 0) {
            EXPECT_EQ(after.lines.front(), row.first) << row.seen;
        }
    }

    LogLines fresh;
    EXPECT_FALSE(fresh.LinesAfter(0).restart);
    fresh.Add(L"a");
    EXPECT_EQ(fresh.LinesAfter(0).lines, std::vector<std::wstring>{L"a"});
}

TEST(LogLines, KeepsLineBreaksInsideOneEntry)
{
    LogLines log;
    log.Add(L"first\nsecond");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front(), L"first\nsecond");
}

TEST(LogFileName, TakesThePortAfterTheFirstColonUpperCasedAndSafe)
{
    struct Row {
        std::wstring batchInterface;
        std::wstring expected;
    };
    // Slashes, spaces and later colons turn into underscores, so a device path or ../ still gives
    // a single file name.
    const Row rows[] = {
        {L"serial.ziv:com3", L"Log-COM3.txt"},
        {L"serial.ziv:", L"Log-.txt"},
        {L"", L"Log-.txt"},
        {L"serial.ziv:/dev/ttyUSB0", L"Log-_DEV_TTYUSB0.txt"},
        {L"serial.ziv:../../etc/x", L"Log-.._.._ETC_X.txt"},
        {L"serial.ziv:a:b c", L"Log-A_B_C.txt"},
        {L"serial.ziv:tcp-1_x.y", L"Log-TCP-1_X.Y.txt"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeLogFileName(row.batchInterface), row.expected) << row.batchInterface.c_str();
}

} // namespace
} // namespace zk
