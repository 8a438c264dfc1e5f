/*
 * Brings up an emulated drive, its port mapping and the program, in that order, then waits on the
 * test display for the program's windows.
 */
#include "journeys/operate/program_on_emulated_drive.h"

#include "app/main_window_watch.h"
#include "journeys/support/user_settings.h"

#include <cstdlib>

namespace zktest {
namespace {

using namespace std::chrono_literals;

constexpr auto kWindowLimit = 60s;

} // namespace

// HOME must be set. home_ is declared before emulator_, so its path is ready when the emulator's
// arguments are built from it.
ProgramOnEmulatedDrive::ProgramOnEmulatedDrive(const std::vector<std::string>& emulatorOptions)
    : home_(std::getenv("HOME")),
      emulator_(DRAVIK_EMU, OnPty(home_ / "dravik-com3", home_ / "dravik-com3.log", emulatorOptions), home_,
                "dravik-com3")
{
    // If either step fails, program_ stays null: WaitForPortWindow then returns 0 without waiting,
    // and Program() has nothing to refer to.
    if (!emulator_.WaitListening(kStepLimit) || !MapPort("COM3", home_ / "dravik-com3"))
        return;
    program_ = std::make_unique<ProgramRun>(std::vector<std::string>{"COM3"}, home_);
}

TestDisplay::WindowId ProgramOnEmulatedDrive::WaitForPortWindow()
{
    return program_ ? display_.WaitForWindowTitled(IsPortWindow, kStepLimit) : 0;
}

TestDisplay::WindowId ProgramOnEmulatedDrive::WaitForWindowTitled(const std::string& part)
{
    return display_.WaitForWindowTitled([&](const std::string& title) { return Contains(title, part); },
                                        kWindowLimit);
}

void ProgramOnEmulatedDrive::SaveShot(const std::string& name)
{
    const std::filesystem::path folder = SHOTS_FOLDER;
    std::filesystem::create_directories(folder);
    const std::string command = "import -window root '" + (folder / (name + ".png")).string() + "' 2>/dev/null";
    // The status is dropped, so a failed capture does not fail the test.
    const int status = std::system(command.c_str());
    (void)status;
}

} // namespace zktest
