// The README's lines for trying the program on the emulated drive, run as
// written: two shells in a folder laid out as the repository is once
// scripts/run has built it, the first playing the drive, the second
// connecting to it. Where the README has a person look at the drive's window
// and close it, the test does; every other line ends with the exit status
// its comment gives, or 0.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/readme_blocks.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;

class ReadmeJourney : public testing::Test {
protected:
    ReadmeJourney()
    {
        // The repository as scripts/run leaves it: the build under
        // build/debug, and the examples the README copies.
        fs::create_directories(repository_ / "build");
        fs::create_directory_symlink(BUILD_FOLDER, repository_ / "build" / "debug");
        fs::copy(EXAMPLES, repository_ / "examples", fs::copy_options::recursive);
    }

    const fs::path home_ = std::getenv("HOME");
    const fs::path repository_ = home_ / "repository";
    const fs::path statuses_ = home_ / "statuses.txt";
};

TEST_F(ReadmeJourney, TheEmulatedDriveAsTheReadmeTriesIt)
{
    const std::vector<zktest::ReadmeBlock> blocks =
        zktest::ReadmeCodeBlocks(zktest::ReadBytes(README_FILE), "## Trying it on the emulated drive");
    ASSERT_EQ(blocks.size(), 2u) << "one block for each terminal";

    std::string drive;
    for (const std::string& line : blocks[0])
        drive += line + "\n";
    zktest::ProgramRun firstTerminal(drive, repository_, "first-terminal");
    ASSERT_TRUE(zktest::WaitUntil([&] { return Contains(firstTerminal.Output(), "listening pty "); }, 60s))
        << firstTerminal.Output() << firstTerminal.Errors();

    // Each line's status goes to a file of the test's, numbered by line.
    std::string session;
    for (size_t i = 0; i < blocks[1].size(); ++i)
        session += blocks[1][i] + "\necho \"" + std::to_string(i) + " $?\" >> '" + statuses_.string() + "'\n";
    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun secondTerminal(session, repository_, "second-terminal");

    // The drive's window: read with no box to answer, then closed.
    const auto window = display.WaitForWindowTitled(zktest::IsPortWindow, 120s);
    ASSERT_NE(window, 0u) << secondTerminal.Errors();
    std::vector<std::string> boxes;
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            for (const std::string& title : zktest::BoxTitles(display))
                boxes.push_back(title);
            return boxes.empty() && zktest::ShowsReadyDrive(display, window);
        },
        300s))
        << "ready, and no box: " << (boxes.empty() ? std::string("none") : boxes.front());
    zktest::SaveScreenshot("readme-cockpit");
    EXPECT_TRUE(zktest::CloseMainWindows(display));

    ASSERT_EQ(secondTerminal.Wait(600s), 0) << secondTerminal.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(secondTerminal.Errors())) << secondTerminal.Errors();
    std::istringstream statuses(zktest::ReadBytes(statuses_));
    std::vector<int> ended(blocks[1].size(), -1);
    for (size_t line = 0, status = 0; statuses >> line >> status;)
        ended.at(line) = static_cast<int>(status);
    for (size_t i = 0; i < blocks[1].size(); ++i)
        EXPECT_EQ(ended[i], zktest::DocumentedStatus(blocks[1][i])) << blocks[1][i];

    // What the lines said they write is there.
    const fs::path tried = home_ / "dravik-try";
    for (const char* file : {"set.invdownload", "eol.txt", "sets/M7_0815.invdownload", "Log-COM3.txt"})
        EXPECT_TRUE(fs::exists(tried / file)) << file;
    EXPECT_TRUE(Contains(zktest::ReadBytes(tried / "Log-COM7.txt"), "[Ports]")) << "where to map the unknown port";
}

} // namespace
