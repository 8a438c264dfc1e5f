// The built program on the simulator's parameter file, as scripts/run
// starts it: the window titled by the file, the simulated drive's state in
// the status bar changing with its demonstration cycle.

#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Rgb;
using zktest::WindowImage;

// The state field's background for the demonstration cycle's states:
// starting (0), standstill (2), running (3, at speed or not).
constexpr Rgb kStarting{255, 128, 0};
constexpr Rgb kStandstill{152, 255, 152};
constexpr Rgb kRunning{0, 255, 0};
constexpr Rgb kRunningAtSpeed{0, 176, 80};
// The lamp of a connected drive.
constexpr Rgb kConnectedLamp{0, 160, 0};

// The status bar lies in the window's last rows; a field's background fills
// far more pixels than any glyph or icon of that colour.
constexpr int kStatusRows = -30;
constexpr int kFieldPixels = 200;

bool Shows(zktest::TestDisplay::WindowId window, Rgb colour, int pixels = kFieldPixels)
{
    return WindowImage::Capture(window).CountInRows(kStatusRows, colour) >= pixels;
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
    EXPECT_TRUE(zktest::WaitUntil([&] { return Shows(window, kStarting); }, 60s)) << "starting";
    EXPECT_TRUE(zktest::WaitUntil([&] { return Shows(window, kStandstill); }, 30s)) << "standstill";
    zktest::SaveScreenshot("simulator-standstill");
    EXPECT_TRUE(zktest::WaitUntil([&] { return Shows(window, kRunning) || Shows(window, kRunningAtSpeed); }, 30s))
        << "running";
    zktest::SaveScreenshot("simulator-running");
    EXPECT_TRUE(Shows(window, kConnectedLamp, 4)) << "the green lamp";

    display.RequestClose(window);
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

} // namespace
