// The README's drives, run as a person runs them after trying the emulated
// drive: for each drive of its Drives section two terminals, in a folder
// laid out as the repository is once scripts/run has built it, with the
// build's programs on the PATH. The TCP lines name a fixed port, which a
// shared machine may hold: the test gives them the port a free socket had.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/readme_blocks.h"
#include "app/status_bar_pixels.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "support/file_bytes.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;

constexpr char kReadmePort[] = "5020";
// The state field of a Solvane drive that stands still.
constexpr zktest::Rgb kSolvaneStopped{244, 197, 66};

using ReadyCheck = std::function<bool(zktest::TestDisplay&, zktest::TestDisplay::WindowId)>;

bool SolvaneStandsReady(zktest::TestDisplay& display, zktest::TestDisplay::WindowId window)
{
    return zktest::NoDataTransfer(display) && zktest::LampShows(window, zktest::kConnectedLamp) &&
           zktest::StatusBarShows(window, kSolvaneStopped, zktest::kFieldPixels);
}

// A TCP port of the loopback that nobody listened on a moment ago.
std::string FreeTcpPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::string port;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = std::to_string(ntohs(address.sin_port));
    ::close(socket);
    return port;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class ReadmeDrives : public testing::Test {
protected:
    ReadmeDrives()
    {
        // The repository as scripts/run leaves it: the build under
        // build/debug beside the emulators' fixtures.
        fs::create_directories(repository_ / "build");
        fs::create_directory_symlink(BUILD_FOLDER, repository_ / "build" / "debug");
        fs::create_directory_symlink(TOOLS_FOLDER, repository_ / "tools");
        fs::create_directories(home_ / ".config");
    }

    // The block as a shell script on the README's PATH, each line's status
    // written to the statuses file, numbered by line.
    std::string Script(const zktest::ReadmeBlock& block) const
    {
        std::string script = "export PATH=$PWD/build/debug/bin:$PATH\n";
        for (size_t i = 0; i < block.size(); ++i)
            script += block[i] + "\necho \"" + std::to_string(i) + " $?\" >> '" + statuses_.string() + "'\n";
        return script;
    }

    // Each line's status, -1 for a line that did not end.
    std::vector<int> Statuses(const zktest::ReadmeBlock& block) const
    {
        std::istringstream statuses(zktest::ReadBytes(statuses_));
        std::vector<int> ended(block.size(), -1);
        for (size_t line = 0, status = 0; statuses >> line >> status;)
            ended.at(line) = static_cast<int>(status);
        return ended;
    }

    static std::vector<zktest::ReadmeBlock> DriveBlocks()
    {
        return zktest::ReadmeCodeBlocks(zktest::ReadBytes(README_FILE), "## Drives");
    }

    // The first terminal plays the drive until it says it listens; the
    // second opens the drive's window, which a person looks at and closes,
    // and runs its other lines, each to the status its comment gives.
    void RunTwoTerminals(const zktest::ReadmeBlock& drive, const std::string& listening,
                         const zktest::ReadmeBlock& session, const ReadyCheck& ready, const std::string& shot)
    {
        zktest::ProgramRun first(Script(drive), repository_, "first-terminal");
        ASSERT_TRUE(zktest::WaitUntil([&] { return Contains(first.Output(), listening); }, 60s))
            << first.Output() << first.Errors();
        zktest::TestDisplay display;
        ASSERT_TRUE(display.IsOpen()) << "no X display";
        zktest::ProgramRun second(Script(session), repository_, "second-terminal");
        LookAtDriveAndClose(display, ready, shot, second);
        ASSERT_EQ(second.Wait(300s), 0) << second.Errors();
        const std::vector<int> ended = Statuses(session);
        for (size_t i = 0; i < session.size(); ++i)
            EXPECT_EQ(ended[i], zktest::DocumentedStatus(session[i])) << session[i];
        EXPECT_FALSE(zktest::HasToolkitFault(second.Errors())) << second.Errors();
    }

    // The drive's main window until its read ended with no box to answer and
    // the drive's state in the status bar; then a screenshot and the close.
    void LookAtDriveAndClose(zktest::TestDisplay& display, const ReadyCheck& ready, const std::string& shot,
                             const zktest::ProgramRun& session)
    {
        const auto window = display.WaitForWindowTitled(zktest::IsMainWindow, 120s);
        ASSERT_NE(window, 0u) << session.Errors();
        std::vector<std::string> boxes;
        EXPECT_TRUE(zktest::WaitUntil(
            [&] {
                boxes = zktest::BoxTitles(display);
                return boxes.empty() && ready(display, window);
            },
            300s))
            << "ready, and no box: " << (boxes.empty() ? std::string("none") : boxes.front());
        zktest::SaveScreenshot(shot);
        EXPECT_TRUE(zktest::CloseMainWindows(display));
    }

    const fs::path home_ = std::getenv("HOME");
    const fs::path repository_ = home_ / "repository";
    const fs::path statuses_ = home_ / "statuses.txt";
};

TEST_F(ReadmeDrives, ADravikDriveOnTcpOpensAndTakesTheBatchLine)
{
    const std::vector<zktest::ReadmeBlock> blocks = DriveBlocks();
    ASSERT_EQ(blocks.size(), 4u) << "two terminals for each drive";
    const std::string port = FreeTcpPort();
    ASSERT_FALSE(port.empty());
    zktest::ReadmeBlock terminals[2];
    for (int i = 0; i < 2; ++i)
        for (const std::string& line : blocks[i])
            terminals[i].push_back(Replaced(line, kReadmePort, port));
    RunTwoTerminals(terminals[0], "listening tcp 127.0.0.1:" + port, terminals[1], zktest::ShowsReadyDrive,
                    "readme-tcp-drive");
    EXPECT_TRUE(Contains(zktest::ReadBytes(repository_ / "Log-EMU_127.0.0.1.txt"), "Return (0)"));
}

TEST_F(ReadmeDrives, ASolvaneDriveOnAMappedPortOpens)
{
    const std::vector<zktest::ReadmeBlock> blocks = DriveBlocks();
    ASSERT_EQ(blocks.size(), 4u) << "two terminals for each drive";
    RunTwoTerminals(blocks[2], "listening pty ", blocks[3], SolvaneStandsReady, "readme-solvane-drive");
}

} // namespace
