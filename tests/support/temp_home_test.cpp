/*
 * Checks the home each test gets and that homes nest. The first test relies on the program's main
 * having called InstallTempHomePerTest.
 */
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

TEST(TempHome, EveryTestRunsInAFreshEmptyHome)
{
    const auto home = Env("HOME");
    ASSERT_TRUE(std::filesystem::is_directory(home));
    EXPECT_EQ(Env("XDG_CONFIG_HOME"), home / ".config");
    EXPECT_TRUE(std::filesystem::is_empty(home / ".config"));
    // Left on purpose: if a repeated run got the same home, the emptiness check above would fail.
    std::ofstream(home / ".config" / "left-behind.conf") << "x";
}

TEST(TempHome, NestedHomeIsRemovedAndTheOuterOneRestored)
{
    const auto outer = Env("HOME");
    std::filesystem::path inner;
    {
        // The inner scope ends this home before the checks below.
        zktest::TempHome home;
        inner = home.Path();
        EXPECT_EQ(Env("HOME"), inner);
        std::ofstream(inner / "file") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(inner));
    EXPECT_EQ(Env("HOME"), outer);
}

} // namespace
