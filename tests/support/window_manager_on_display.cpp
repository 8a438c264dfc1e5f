// Linked into the programs whose tests act as a person on a desktop: their
// display has a window manager for the whole run.
#include "support/window_manager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class WindowManagerOnDisplay : public testing::Environment {
public:
    void SetUp() override
    {
        manager_.emplace();
        ASSERT_TRUE(manager_->Ready()) << "no window manager on the display: scripts/setup installs openbox";
    }
    void TearDown() override { manager_.reset(); }

private:
    std::optional<zktest::WindowManager> manager_;
};

testing::Environment* const kWindowManager = testing::AddGlobalTestEnvironment(new WindowManagerOnDisplay);

} // namespace
