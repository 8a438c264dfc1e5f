// The main window of the built program as a window manager sees it: its
// title, and its place and size moved by xdotool, kept in the settings
// file across runs.

#include "app/program_run.h"
#include "app/x11_windows.h"
#include "support/file_bytes.h"
#include "zk/app/version_text.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::ProgramRun;
using zktest::ReadBytes;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g)
{
    return out << g.x << "," << g.y << " " << g.width << "x" << g.height;
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

std::string Xdotool(const std::string& arguments)
{
    return RunCommand("xdotool " + arguments + " 2>&1");
}

// What xdotool reports of the window, read from "--shell" lines.
std::optional<Geometry> WindowGeometry(zktest::TestDisplay::WindowId window)
{
    const std::string text = Xdotool("getwindowgeometry --shell " + std::to_string(window));
    Geometry g;
    if (std::sscanf(text.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y, &g.width, &g.height) !=
        4)
        return std::nullopt;
    return g;
}

bool WaitForGeometry(zktest::TestDisplay::WindowId window, const Geometry& wanted)
{
    for (int tries = 0; tries < 400; ++tries) {
        if (WindowGeometry(window) == wanted)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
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
    int RunAndClose(const std::function<void(zktest::TestDisplay::WindowId)>& whileOpen)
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
    const Geometry moved{120, 90, 820, 610};
    RunAndClose([&](zktest::TestDisplay::WindowId window) {
        EXPECT_EQ(WindowGeometry(window).value_or(Geometry{}).width, 1000);
        Xdotool("windowsize " + std::to_string(window) + " 820 610");
        Xdotool("windowmove " + std::to_string(window) + " 120 90");
        // The server reports the new geometry before the close message,
        // which the program reads after it.
        EXPECT_TRUE(WaitForGeometry(window, moved)) << WindowGeometry(window).value_or(Geometry{});
    });
    const std::string settings = ReadBytes(settings_);
    EXPECT_NE(settings.find("[LastRun/Wnd/MainFrame]\nXPosition=120\nYPosition=90\nWidth=820\nHeight=610\n"
                            "State=normal\n"),
              std::string::npos)
        << settings;

    RunAndClose([&](zktest::TestDisplay::WindowId window) {
        EXPECT_TRUE(WaitForGeometry(window, moved)) << WindowGeometry(window).value_or(Geometry{});
    });
}

TEST_F(ProgramWindow, AStoredPlaceOffTheDisplayOpensAtTheFirstSize)
{
    fs::create_directories(settings_.parent_path());
    std::ofstream(settings_) << "[LastRun/Wnd/MainFrame]\nXPosition=5000\nYPosition=90\nWidth=820\nHeight=610\n"
                                "State=normal\n";
    RunAndClose([&](zktest::TestDisplay::WindowId window) {
        const Geometry shown = WindowGeometry(window).value_or(Geometry{});
        EXPECT_EQ(shown.width, 1000) << shown;
        EXPECT_EQ(shown.height, 700) << shown;
    });
}

} // namespace
