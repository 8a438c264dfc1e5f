// The built program on the simulator's parameter file, as scripts/run
// starts it: the window titled by the file, the simulated drive's state in
// the status bar changing with its demonstration cycle.

#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "app/x11_windows.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Shows(zktest::TestDisplay::WindowId window, zktest::Rgb colour)
{
    return zktest::StatusBarShows(window, colour, zktest::kFieldPixels);
}

TEST(ProgramSimulator, TheSimulatorFileShowsTheDriveStateChangingWithTheDemonstrationCycle)
{
    const fs::path folder = fs::path(std::getenv("HOME")) / "run";
    fs::create_directories(folder);
    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({SIMULATOR_FILE}, folder);
    const auto window = display.WaitForWindowTitled(
        [](const std::string& title) { return title.rfind("@SIMULATOR@.inv - Inverter ", 0) == 0; }, 60s);
    ASSERT_NE(window, 0u) << program.Errors();

    // Each state in its turn; the cycle starts over, so a later state must
    // follow the one before it.
    EXPECT_TRUE(zktest::WaitUntil([&] { return Shows(window, zktest::kStateStarting); }, 60s)) << "starting";
    EXPECT_TRUE(zktest::WaitUntil([&] { return Shows(window, zktest::kStateStandstill); }, 30s)) << "standstill";
    zktest::SaveScreenshot("simulator-standstill");
    EXPECT_TRUE(zktest::WaitUntil([&] { return Shows(window, zktest::kStateRunning) || Shows(window, zktest::kStateRunningAtSpeed); }, 30s))
        << "running";
    zktest::SaveScreenshot("simulator-running");
    EXPECT_TRUE(zktest::StatusBarShows(window, zktest::kConnectedLamp, zktest::kLampPixels)) << "the green lamp";

    display.RequestClose(window);
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

} // namespace
