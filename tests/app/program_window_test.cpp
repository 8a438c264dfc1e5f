// The main window of the built program as a window manager sees it: its
// title, and its place and size moved by xdotool, kept in the settings
// file across runs.

#include "app/program_run.h"
#include "app/x11_windows.h"
#include "journeys/support/window_input.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"
#include "zk/app/version_text.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::ProgramRun;
using zktest::ReadBytes;
using zktest::WindowPlace;
using WindowId = zktest::TestDisplay::WindowId;

WindowPlace Shown(WindowId window)
{
    return zktest::PlaceOf(window).value_or(WindowPlace{});
}

// The X server has the window where it was wanted: it answers before the
// program has read the change.
bool WaitForPlace(WindowId window, const WindowPlace& wanted)
{
    return zktest::WaitUntil([&] { return Shown(window) == wanted; }, 20s);
}

class ProgramWindow : public testing::Test {
protected:
    ProgramWindow()
        : folder_(fs::path(std::getenv("HOME")) / "run"),
          settings_(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf"),
          title_("Inverter " + zk::WideToUtf8(zk::FileVersionText()))
    {
        fs::create_directories(folder_);
    }

    // Starts the program, lets the checks act on its main window, then
    // closes it as a window manager would; answers the exit status.
    int RunAndClose(const std::function<void(WindowId)>& whileOpen)
    {
        zktest::TestDisplay display;
        EXPECT_TRUE(display.IsOpen()) << "no X display";
        ProgramRun program({}, folder_);
        const auto window = display.WaitForWindow(title_, 60s);
        EXPECT_NE(window, 0u) << "no window titled '" << title_ << "': " << program.Errors();
        if (window != 0) {
            whileOpen(window);
            display.RequestClose(window);
        }
        const int status = program.Wait(60s);
        EXPECT_EQ(status, 0) << program.Errors();
        return status;
    }

    fs::path folder_;
    fs::path settings_;
    std::string title_;
};

TEST_F(ProgramWindow, PlaceAndSizeSetByTheWindowManagerComeBackNextRun)
{
    const WindowPlace moved{120, 90, 820, 610};
    RunAndClose([&](WindowId window) {
        EXPECT_EQ(Shown(window).width, 1000);
        // Closed as soon as the X server has the window there: the program
        // may not have laid it out at the new size yet.
        EXPECT_TRUE(zktest::ResizeWindow(window, moved.width, moved.height));
        EXPECT_TRUE(zktest::MoveWindow(window, moved.x, moved.y));
        EXPECT_TRUE(WaitForPlace(window, moved)) << Shown(window);
    });
    const std::string settings = ReadBytes(settings_);
    EXPECT_NE(settings.find("[LastRun/Wnd/MainFrame]\nXPosition=120\nYPosition=90\nWidth=820\nHeight=610\n"
                            "State=normal\n"),
              std::string::npos)
        << settings;

    RunAndClose([&](WindowId window) { EXPECT_TRUE(WaitForPlace(window, moved)) << Shown(window); });
}

TEST_F(ProgramWindow, AStoredPlaceOffTheDisplayOpensAtTheFirstSize)
{
    fs::create_directories(settings_.parent_path());
    std::ofstream(settings_) << "[LastRun/Wnd/MainFrame]\nXPosition=5000\nYPosition=90\nWidth=820\nHeight=610\n"
                                "State=normal\n";
    RunAndClose([&](WindowId window) {
        const WindowPlace shown = Shown(window);
        EXPECT_EQ(shown.width, 1000) << shown;
        EXPECT_EQ(shown.height, 700) << shown;
    });
}

} // namespace
