#include "app/x11_windows.h"
#include "support/sanitizer_defaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Waits for the child's exit; -1 when it did not end in time (it is killed).
int WaitForExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A sanitized program started by a test reads its leak suppressions from a file.
void ShareLeakSuppressions()
{
    const auto file = std::filesystem::path(std::getenv("HOME")) / "lsan.supp";
    std::ofstream(file) << zktest::kLeakSuppressions;
    setenv("LSAN_OPTIONS", ("suppressions=" + file.string()).c_str(), 1);
}

TEST(ProgramStart, ShowsTheMainWindowAndEndsCleanlyWhenClosed)
{
    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";

    ShareLeakSuppressions();
    char program[] = DRAVIKPC_EXE;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0);

    const auto window = display.WaitForWindow("Inverter", 60s);
    EXPECT_NE(window, 0u) << "the main window never showed";
    if (window != 0) {
        // Let the first idle event pass before closing, as a person would.
        std::this_thread::sleep_for(300ms);
        display.RequestClose(window);
    } else {
        kill(pid, SIGTERM);
    }
    EXPECT_EQ(WaitForExit(pid, 60s), 0);
}

} // namespace
