/*
 * Runs an emulator and the program against each other, joined by the emulator's pseudo-terminal
 * link. The constructor sets up the emulator, Start maps the port and launches the program, and
 * Close closes its windows and collects the exit status.
 */
#include "journeys/service/drive_session.h"

#include "app/main_window_watch.h"
#include "journeys/support/user_settings.h"
#include "support/wait_until.h"

#include <cstdlib>

namespace zktest {

using namespace std::chrono_literals;

DriveSession::DriveSession(
    TestDisplay& display, const std::filesystem::path& home, const std::vector<std::string>& options)
    : display_(display), home_(home), link_(home / "emulator-pty"),
      emulator_(DRAVIK_EMU, OnPty(link_, home / "emulator.log", options), home, "emulator")
{
    // Screenshots go to the build folder unless the runner names another.
    if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr) {
        std::filesystem::create_directories(SCREENSHOTS);
        setenv("ZKTEST_SCREENSHOTS", SCREENSHOTS, 0);
    }
}

TestDisplay::WindowId DriveSession::Start()
{
    if (!emulator_.WaitListening())
        return 0;
    // The port is mapped before the program starts, since the program gets COM3 as its argument.
    MapPort("COM3", link_);
    program_ = std::make_unique<ProgramRun>(std::vector<std::string>{"COM3"}, home_);
    const TestDisplay::WindowId window = display_.WaitForWindowTitled(IsPortWindow, 120s);
    if (window == 0 || !WaitUntil([&] { return ShowsReadyDrive(display_, window); }, 300s))
        return 0;
    return window;
}

int DriveSession::Close()
{
    if (!program_ || !CloseMainWindows(display_))
        return -1;
    return program_->Wait(60s);
}

std::string DriveSession::Errors() const
{
    // program_ stays null until Start launches it, so this also works after a start that failed
    // earlier.
    return emulator_.Output() + emulator_.Errors() + (program_ ? program_->Errors() : std::string());
}

} // namespace zktest
