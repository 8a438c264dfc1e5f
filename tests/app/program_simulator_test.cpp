// The built program on the simulator's parameter file, as scripts/run
// starts it: the window titled by the file and the program's version, the
// task bar's five tasks, the simulated drive's state in the status bar
// changing with its demonstration cycle.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/task_bar.h"
#include "support/command_output.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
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
    // "Inverter Version 0.10 (Build N)": the title names the version.
    std::smatch version;
    const std::string versionLine = zktest::CommandOutput("'" DRAVIKPC_EXE "' --version").value_or("");
    ASSERT_TRUE(std::regex_search(versionLine, version, std::regex("Version (\\S+)"))) << versionLine;
    zktest::ProgramRun program({SIMULATOR_FILE}, folder);
    const std::string title = "@SIMULATOR@.inv - Inverter " + version[1].str();
    const auto window = display.WaitForWindowTitled([&](const std::string& shown) { return shown == title; }, 60s);
    ASSERT_NE(window, 0u) << title << ": " << program.Errors();
    // Cockpit, Parameter, Actual Values, Control and Oscilloscope.
    int tasks = 0;
    EXPECT_TRUE(zktest::WaitUntil(
        [&] { return (tasks = zktest::TaskEntryCount(zktest::WindowImage::Capture(window))) == 5; }, 60s))
        << tasks << " tasks";

    // The cycle stands still and starts for about a second each, and the
    // window shows the state once a second: on busy cores one cycle's
    // short states can pass unseen, so the check watches several cycles
    // for a state at rest and a running one, in either order.
    bool atRest = false;
    bool running = false;
    const bool changed = zktest::WaitUntil(
        [&] {
            if (!atRest && (Shows(window, zktest::kStateStandstill) || Shows(window, zktest::kStateStarting))) {
                atRest = true;
                zktest::SaveScreenshot("simulator-standstill");
            }
            if (!running && (Shows(window, zktest::kStateRunning) || Shows(window, zktest::kStateRunningAtSpeed))) {
                running = true;
                zktest::SaveScreenshot("simulator-running");
            }
            return atRest && running;
        },
        120s);
    EXPECT_TRUE(changed) << "at rest seen: " << atRest << ", running seen: " << running;
    // The lamp blinks with the value notifications: green comes back between them.
    EXPECT_TRUE(zktest::WaitUntil(
        [&] { return zktest::StatusBarShows(window, zktest::kConnectedLamp, zktest::kLampPixels); }, 30s))
        << "the green lamp";

    zktest::RequestCloseUntil(display, window, [&] { return !program.Running(); });
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

} // namespace
