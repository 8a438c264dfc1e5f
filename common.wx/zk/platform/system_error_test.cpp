/*
 * Checks that known error numbers give distinct messages with no newline or space at the end, and
 * that unknown numbers give an empty string.
 */
#include "zk/platform/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zk {
namespace {

TEST(SystemError, MessageWithoutLineBreakOrNothing)
{
    const std::wstring text = SystemErrorText(ENOENT);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.back(), L' ');
    EXPECT_NE(SystemErrorText(EACCES), text);

    EXPECT_EQ(SystemErrorText(-1), L"");
    EXPECT_EQ(SystemErrorText(987654), L"");
}

} // namespace
} // namespace zk
