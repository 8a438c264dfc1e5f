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
