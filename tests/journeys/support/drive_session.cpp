#include "journeys/support/drive_session.h"

#include "app/main_window_watch.h"
#include "journeys/support/user_settings.h"
#include "support/wait_until.h"

#include <cstdlib>

namespace zktest {
namespace {

using namespace std::chrono_literals;

// A drive's first read: every table under the sanitizers.
constexpr auto kReadLimit = 300s;
constexpr auto kExitLimit = 60s;

std::filesystem::path Home()
{
    return std::getenv("HOME");
}

} // namespace

DriveSession::DriveSession(TestDisplay& display, const std::vector<std::string>& emulatorOptions)
    : display_(display), home_(Home()),
      emulator_(DRAVIK_EMU, OnPty(home_ / "dravik-com3", home_ / "dravik-com3.log", emulatorOptions), home_,
                "dravik-com3")
{
    if (!emulator_.WaitListening(kStepLimit) || !MapPort("COM3", home_ / "dravik-com3"))
        return;
    program_ = std::make_unique<ProgramRun>(std::vector<std::string>{"COM3"}, home_);
}

TestDisplay::WindowId DriveSession::WaitForPortWindow()
{
    return program_ ? display_.WaitForWindowTitled(IsPortWindow, kStepLimit) : 0;
}

TestDisplay::WindowId DriveSession::WaitForReadyDrive()
{
    const TestDisplay::WindowId window = WaitForPortWindow();
    if (window == 0 || !WaitUntil([&] { return ShowsReadyDrive(display_, window); }, kReadLimit))
        return 0;
    return window;
}

TestDisplay::WindowId DriveSession::WaitForWindowTitled(const std::string& part)
{
    return display_.WaitForWindowTitled([&](const std::string& title) { return Contains(title, part); },
                                        kStepLimit);
}

int DriveSession::Close()
{
    if (!program_ || !CloseMainWindows(display_))
        return -1;
    return program_->Wait(kExitLimit);
}

std::string DriveSession::Errors() const
{
    return emulator_.Output() + emulator_.Errors() + (program_ ? program_->Errors() : std::string());
}

void KeepScreenshotsIn(const std::filesystem::path& folder)
{
    if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr)
        setenv("ZKTEST_SCREENSHOTS", folder.c_str(), 1);
    std::filesystem::create_directories(std::getenv("ZKTEST_SCREENSHOTS"));
}

} // namespace zktest
