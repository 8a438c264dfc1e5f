/*
 * Swaps HOME and XDG_CONFIG_HOME for paths in a temporary folder and puts the old values back on
 * destruction. A test listener holds one such home from each test's start to its end.
 */
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace zktest {
namespace {

// Answers whether the variable was set, so that Restore can tell an unset variable from an empty
// one.
bool Remember(const char* name, std::string& value)
{
    const char* current = std::getenv(name);
    if (current == nullptr)
        return false;
    value = current;
    return true;
}

void Restore(const char* name, bool had, const std::string& value)
{
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

class TempHomeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home_ = std::make_unique<TempHome>(); }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

    std::unique_ptr<TempHome> home_;
};

} // namespace

TempHome::TempHome()
{
    if (Path().empty())
        return;
    // Made up front, so XDG_CONFIG_HOME names a folder that exists.
    std::filesystem::create_directories(Path() / ".config");
    hadHome_ = Remember("HOME", oldHome_);
    hadConfig_ = Remember("XDG_CONFIG_HOME", oldConfig_);
    setenv("HOME", Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Path() / ".config").c_str(), 1);
}

TempHome::~TempHome()
{
    Restore("HOME", hadHome_, oldHome_);
    Restore("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
}

void InstallTempHomePerTest()
{
    // The listener list takes ownership of the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new TempHomeListener);
}

} // namespace zktest
