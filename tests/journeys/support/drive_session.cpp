/*
 * Runs an emulator and the program against it, over a serial port or TCP, and finds, awaits and
 * closes the program's windows. The order is fixed: the emulator listens, the settings point at
 * it, and only then does the program start. If either of the first two steps fails, program_ stays
 * empty, the waits for a drive window return 0 and the closing calls return -1.
 */
#include "journeys/support/drive_session.h"

#include "app/main_window_watch.h"
#include "journeys/support/popup_keys.h"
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

// The same name serves the pseudo-terminal, the log and the emulator's run, so the path that COM3
// is mapped to is the one the emulator was given.
std::string LinkName(DriveLink link)
{
    return link == DriveLink::Com3 ? "dravik-com3" : "dravik-tcp";
}

std::vector<std::string> EmulatorArguments(DriveLink link, const std::filesystem::path& home,
                                           const std::vector<std::string>& options)
{
    const std::string name = LinkName(link);
    return link == DriveLink::Com3 ? OnPty(home / name, home / (name + ".log"), options)
                                   : OnTcp(home / (name + ".log"), options);
}

// The settings a person enters so that the program finds the emulator.
bool PointSettingsAt(DriveLink link, const EmulatorProcess& emulator, const std::filesystem::path& home)
{
    if (link == DriveLink::Com3)
        return MapPort("COM3", home / LinkName(link));
    // A port of 0 counts as unknown, and no setting is written for it.
    return emulator.TcpPort() != 0 && AddSetting("DriveLink", "TcpServicePort", std::to_string(emulator.TcpPort()));
}

// How the drive's main window is told by its title on the link.
auto DriveWindowTitle(DriveLink link)
{
    return link == DriveLink::Com3 ? IsPortWindow : IsMainWindow;
}

} // namespace

DriveSession::DriveSession(TestDisplay& display, const std::vector<std::string>& emulatorOptions, DriveLink link)
    : display_(display), link_(link), home_(Home()),
      emulator_(DRAVIK_EMU, EmulatorArguments(link, home_, emulatorOptions), home_, LinkName(link))
{
    if (!emulator_.WaitListening(kStepLimit) || !PointSettingsAt(link, emulator_, home_))
        return;
    const std::string drive = link == DriveLink::Com3 ? "COM3" : "tcp.ziv:emu?127.0.0.1";
    program_ = std::make_unique<ProgramRun>(std::vector<std::string>{drive}, home_);
}

TestDisplay::WindowId DriveSession::WaitForDriveWindow()
{
    if (!program_)
        return 0;
    return display_.WaitForWindowTitled(DriveWindowTitle(link_), kStepLimit);
}

TestDisplay::WindowId DriveSession::WaitForReadyDrive()
{
    // The two waits add up: first kStepLimit for the window, then up to 300 seconds for the drive
    // to be ready.
    const TestDisplay::WindowId window = WaitForDriveWindow();
    if (window == 0 || !WaitUntil([&] { return ShowsReadyDrive(display_, window); }, kReadLimit))
        return 0;
    return window;
}

TestDisplay::WindowId DriveSession::WaitForDriveWindowAfter(TestDisplay::WindowId old)
{
    if (!program_)
        return 0;
    TestDisplay::WindowId found = 0;
    WaitUntil(
        [&] {
            // The old window may still be open beside its successor, so a match counts only if it
            // differs from old. If several do, the last one listed is returned; on a time-out
            // found is still 0.
            for (const TestDisplay::WindowId window : display_.WindowsTitled(DriveWindowTitle(link_))) {
                if (window != old)
                    found = window;
            }
            return found != 0;
        },
        kStepLimit);
    return found;
}

TestDisplay::WindowId DriveSession::WaitForWindowTitled(const std::string& part)
{
    return display_.WaitForWindowTitled([&](const std::string& title) { return Contains(title, part); },
                                        kStepLimit);
}

int DriveSession::Close()
{
    // -1 means that the program never started or its windows did not close; otherwise the result
    // comes from waiting for the program to end.
    if (!program_ || !CloseMainWindows(display_))
        return -1;
    return program_->Wait(kExitLimit);
}

int DriveSession::ExitByMenu()
{
    const TestDisplay::WindowId window = WaitForDriveWindow();
    if (window == 0 || !ChooseMenuItem(window, {"alt+f", "x"}))
        return -1;
    const bool ended = WaitUntil(
        [&] {
            // The condition also acts: DiscardOnClose runs on every poll, so a question that
            // appears late during the exit is still handled.
            DiscardOnClose(display_);
            return !program_->Running();
        },
        kExitLimit);
    return ended ? program_->Wait(kExitLimit) : -1;
}

std::string DriveSession::Errors() const
{
    // The emulator's output comes first and does not depend on program_, so a start that failed
    // before the program ran still has something to show.
    return emulator_.Output() + emulator_.Errors() + (program_ ? program_->Errors() : std::string());
}

void KeepScreenshotsIn(const std::filesystem::path& folder)
{
    // A folder already named in the environment wins over the argument. Setting the variable makes
    // the choice visible to later code in this process that reads it.
    if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr)
        setenv("ZKTEST_SCREENSHOTS", folder.c_str(), 1);
    std::filesystem::create_directories(std::getenv("ZKTEST_SCREENSHOTS"));
}

} // namespace zktest
