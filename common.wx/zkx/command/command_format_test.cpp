/*
 * Pins the command text made from a format, a command name and one argument, either a number or a
 * string.
 */
#include "zkx/command/command_format.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandFormatTest, BuildsTheTextsWindowsSend)
{
    // 0x10002 is 65536 + 2, and %d prints it in decimal as 65538.
    EXPECT_EQ(zkx::FormatCommandInt("%s(%d)", "add2sidebar", 0x10002), "add2sidebar(65538)");
    EXPECT_EQ(zkx::FormatCommandInt("%s(%d)", "add2sidebar", -1), "add2sidebar(-1)");
    EXPECT_EQ(zkx::FormatCommandText("%s(%s)", "deviceconnect", "serial.ziv:COM3"),
              "deviceconnect(serial.ziv:COM3)");
    EXPECT_EQ(zkx::FormatCommandText("%s(%s)", "deviceconnect", ""), "deviceconnect()");
}

} // namespace
