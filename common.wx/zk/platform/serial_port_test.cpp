#include "zk/platform/serial_port.h"

#include "zk/text_encoding/utf8.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zk {
namespace {

namespace fs = std::filesystem;

std::wstring Wide(const fs::path& path)
{
    return Utf8ToWide(path.string());
}

using zktest::TempFolder;

// Another program, its standard output on a pipe; ended on destruction.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> arguments)
    {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_ends[1]);
        output_ = pipe_ends[0];
    }
    ~ChildProcess()
    {
        End();
        if (output_ >= 0)
            close(output_);
    }

    bool Running() const { return pid_ > 0; }

    std::string ReadLine()
    {
        std::string line;
        char c = 0;
        while (read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    void End()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

bool WaitForFile(const fs::path& path)
{
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A linked pair of pseudo-terminals, the stand-in for a serial port.
class SerialPair {
public:
    SerialPair()
        : socat_({"socat", "pty,raw,echo=0,link=" + (folder_.Path() / "ttyA").string(),
                  "pty,raw,echo=0,link=" + (folder_.Path() / "ttyB").string()})
    {
    }
    bool Ready() const { return socat_.Running() && WaitForFile(PortA()) && WaitForFile(PortB()); }
    fs::path PortA() const { return folder_.Path() / "ttyA"; }
    fs::path PortB() const { return folder_.Path() / "ttyB"; }

private:
    TempFolder folder_;
    ChildProcess socat_;
};

std::size_t OpenDescriptorCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(OpenDeviceProbe, PresentPortAnswersTheSameEveryTime)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortA())));
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortA()))) << "the first probe left nothing open";
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortB())));
}

TEST(OpenDeviceProbe, PortLockedByAnotherProgramIsInUseUntilItLetsGo)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    ChildProcess holder({"flock", "--exclusive", "--no-fork", pair.PortA().string(), "sh", "-c",
                         "echo held; exec sleep 60"});
    ASSERT_TRUE(holder.Running());
    ASSERT_EQ(holder.ReadLine(), "held");

    EXPECT_FALSE(OpenDeviceProbe(Wide(pair.PortA())));
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortB()))) << "the other end is not held";

    holder.End();
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortA())));
}

TEST(OpenDeviceProbe, MissingPortIsAbsentAndNotCreated)
{
    TempFolder folder;
    const fs::path missing = folder.Path() / "ttyUSB9";
    EXPECT_FALSE(OpenDeviceProbe(Wide(missing)));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(OpenDeviceProbe(L""));
}

TEST(OpenDeviceProbe, LeavesNoDescriptorOpen)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    ChildProcess holder({"flock", "--exclusive", "--no-fork", pair.PortB().string(), "sh", "-c",
                         "echo held; exec sleep 60"});
    ASSERT_EQ(holder.ReadLine(), "held");

    const std::size_t before = OpenDescriptorCount();
    for (int i = 0; i < 50; ++i) {
        OpenDeviceProbe(Wide(pair.PortA()));
        OpenDeviceProbe(Wide(pair.PortB()));
        OpenDeviceProbe(Wide(pair.PortA().parent_path() / "missing"));
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(SerialPortMap, EntriesFirstThenUnnamedDevicesTakeTheFreeNumbersInAStableOrder)
{
    TempFolder dev;
    for (const char* name : {"ttyUSB1", "ttyUSB0", "ttyUSB10", "ttyACM0", "rfcomm2", "ttyS0", "ttyUSBx", "tty"})
        std::ofstream(dev.Path() / name);
    fs::create_symlink(dev.Path() / "ttyACM0", dev.Path() / "by-id-modem");
    const auto at = [&](const char* name) { return Wide(dev.Path() / name); };

    const SerialPortEntries entries{
        {L"COM3", at("ttyUSB1")},
        {L"COM7", at("by-id-modem")},
        {L"com9", L"/dev/ttyUSB0"},
        {L"COM05", L"/dev/ttyS5"},
        {L"COM6", L""},
        {L"Ports", L"/dev/ttyS1"},
    };
    const SerialPortMap map(entries, Wide(dev.Path()));

    const struct {
        std::uint16_t port;
        std::wstring path;
    } expected[] = {
        {0, L""},
        {1, at("ttyUSB0")},
        {2, at("ttyUSB10")},
        {3, at("ttyUSB1")},
        {4, at("rfcomm2")},
        {5, L""},
        {6, L""},
        {7, at("by-id-modem")},
        {8, L""},
        {9, L"/dev/ttyUSB0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(map.DevicePath(e.port), e.path) << "COM" << e.port;
}

} // namespace
} // namespace zk
