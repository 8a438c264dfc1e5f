// The built program opening a serial port named on its command line: COM3
// is one end of a socat pair in the port map, dravik-emu serves the other.

#include "app/program_run.h"
#include "app/x11_windows.h"
#include "support/spawned_process.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(ProgramLink, ACommandLinePortConnectsAndLeavesNoPortInTheRecentFiles)
{
    const fs::path home = std::getenv("HOME");
    const fs::path folder = home / "run";
    fs::create_directories(folder);
    const std::string portA = (home / "ttyA").string();
    const std::string portB = (home / "ttyB").string();
    zktest::SpawnedProcess socat({"socat", "pty,raw,echo=0,link=" + portA, "pty,raw,echo=0,link=" + portB});
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(portA) && fs::exists(portB); }, 5s));
    const fs::path frames = home / "frames.log";
    zktest::SpawnedProcess emulator(
        {DRAVIK_EMU, "--serial", portB, "--log", frames.string(), "--fixture", FIXTURES "/m-3.90.fixture"});
    ASSERT_EQ(emulator.ReadLine().rfind("listening", 0), 0u);

    const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "[Ports]\nCOM3=" << portA
                            << "\n[LastRun/Files]\nfile1=serial.ziv:COM7\nfile2=/data/kept.inv\n";

    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"COM3"}, folder);
    const auto window = display.WaitForWindowTitled(
        [](const std::string& title) { return title.rfind("COM3 - Inverter", 0) == 0; }, 60s);
    EXPECT_NE(window, 0u) << program.Errors();
    const auto answered = [&](const char* service) {
        return Contains(zktest::ReadText(frames), std::string(" < 0 ") + service + " result=0");
    };
    EXPECT_TRUE(zktest::WaitUntil([&] { return answered("ONLINE") && answered("LOGIN"); }, 60s))
        << zktest::ReadText(frames);
    if (window != 0)
        display.RequestClose(window);
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();

    const std::string stored = zktest::ReadText(settings);
    EXPECT_FALSE(Contains(stored, "serial.ziv")) << stored;
    EXPECT_TRUE(Contains(stored, "=/data/kept.inv")) << stored;
}

} // namespace
