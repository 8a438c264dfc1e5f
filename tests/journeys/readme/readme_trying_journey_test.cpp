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
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

    // The first terminal of "Trying it": its block plays the drive until the
    // test ends. False when the emulator never listens.
    bool PlayTheDrive(const zktest::ReadmeBlock& block)
    {
        std::string drive;
        for (const std::string& line : block)
            drive += line + "\n";
        firstTerminal_ = std::make_unique<zktest::ProgramRun>(drive, repository_, "first-terminal");
        const bool listening =
            zktest::WaitUntil([&] { return Contains(firstTerminal_->Output(), "listening pty "); }, 60s);
        EXPECT_TRUE(listening) << firstTerminal_->Output() << firstTerminal_->Errors();
        return listening;
    }

    const fs::path home_ = std::getenv("HOME");
    const fs::path repository_ = home_ / "repository";
    const fs::path statuses_ = home_ / "statuses.txt";
    std::unique_ptr<zktest::ProgramRun> firstTerminal_;
};

TEST_F(ReadmeJourney, TheEmulatedDriveAsTheReadmeTriesIt)
{
    const std::vector<zktest::ReadmeBlock> blocks =
        zktest::ReadmeCodeBlocks(zktest::ReadBytes(README_FILE), "## Trying it on the emulated drive");
    ASSERT_EQ(blocks.size(), 2u) << "one block for each terminal";
    ASSERT_TRUE(PlayTheDrive(blocks[0]));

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

// The README's lines that write the settings, as a reader who follows
// "Drives" after "Trying it" runs them: [Ports] ends up in the file twice.
// Every later start still works, and the file keeps each group once.
TEST_F(ReadmeJourney, TheSettingsLinesOfBothSectionsLeaveLaterStartsWorking)
{
    const std::string readme = zktest::ReadBytes(README_FILE);
    const std::vector<zktest::ReadmeBlock> trying = zktest::ReadmeCodeBlocks(readme, "## Trying it on the emulated drive");
    ASSERT_EQ(trying.size(), 2u) << "one block for each terminal";
    ASSERT_TRUE(PlayTheDrive(trying[0]));

    std::string session = trying[1].front() + "\n";
    ASSERT_EQ(session.rfind("export PATH=", 0), 0u) << session;
    std::string batchJob;
    for (const char* heading : {"## Trying it on the emulated drive", "## Drives"}) {
        for (const zktest::ReadmeBlock& block : zktest::ReadmeCodeBlocks(readme, heading)) {
            for (const std::string& line : block) {
                if (Contains(line, "Inverter.conf"))
                    session += line + "\n";
                if (batchJob.empty() && line.rfind("dravikpc -b -q -i COM3 -r ", 0) == 0)
                    batchJob = line + "\n";
            }
        }
    }
    ASSERT_EQ(std::count(session.begin(), session.end(), '\n'), 4) << session;
    ASSERT_FALSE(batchJob.empty());
    zktest::ProgramRun secondTerminal(session + batchJob, repository_, "second-terminal");
    EXPECT_EQ(secondTerminal.Wait(180s), 0) << secondTerminal.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(secondTerminal.Errors())) << secondTerminal.Errors();

    const std::string settings = zktest::ReadBytes(home_ / ".config" / "Inverter.conf");
    const auto ports = settings.find("[Ports]\n");
    EXPECT_NE(ports, std::string::npos) << settings;
    EXPECT_EQ(settings.find("[Ports]", ports + 1), std::string::npos) << settings;
    for (const std::string& line : {"\nCOM3=" + (home_ / "dravik-com3").string() + "\n",
                                    "\nCOM4=" + (home_ / "solvane-com4").string() + "\n",
                                    std::string("[DriveLink]\nTcpServicePort=5020\n")})
        EXPECT_TRUE(Contains(settings, line)) << line << " in " << settings;
}

// The targets scripts/run builds, from its build line's "--target" words.
std::vector<std::string> ScriptsRunTargets()
{
    std::vector<std::string> targets;
    std::istringstream script(zktest::ReadBytes(SCRIPTS_RUN));
    for (std::string line; std::getline(script, line);) {
        const size_t at = line.find("--target ");
        if (line.find("cmake --build") == std::string::npos || at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + std::string("--target ").size()));
        for (std::string word; words >> word;)
            targets.push_back(word);
    }
    return targets;
}

// The journey above finds every program in the test's build; a user has
// only what scripts/run built. Each program that a README line starts from
// the build folder is one of its targets.
TEST(ReadmePrograms, ScriptsRunBuildsEachProgramTheReadmeStarts)
{
    const std::vector<std::string> targets = ScriptsRunTargets();
    ASSERT_FALSE(targets.empty()) << "scripts/run names what it builds";
    const fs::path programs = fs::path(BUILD_FOLDER) / "bin";
    const std::string readme = zktest::ReadBytes(README_FILE);
    std::vector<std::string> started;
    for (const char* heading : {"## Trying it on the emulated drive", "## Drives"}) {
        for (const zktest::ReadmeBlock& block : zktest::ReadmeCodeBlocks(readme, heading)) {
            for (const std::string& line : block) {
                std::string program;
                std::istringstream(line) >> program;
                if (program.empty() || !fs::is_regular_file(programs / program))
                    continue;
                started.push_back(program);
                EXPECT_NE(std::find(targets.begin(), targets.end(), program), targets.end())
                    << program << " is started by the README and not built by scripts/run";
            }
        }
    }
    for (const char* program : {"dravikpc", "dravik-emu", "solvane-emu"})
        EXPECT_NE(std::find(started.begin(), started.end(), program), started.end()) << program;
}

} // namespace
