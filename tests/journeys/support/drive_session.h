#pragma once

// A person's session with one drive, as the README's two terminals start it:
// dravik-emu in the home folder with its frames logged, on a pseudo-terminal
// mapped to COM3 in the settings file, or on a TCP port the settings file
// names as the service port; then the program started on COM3, or on the
// drive at that port, in the home folder. The emulator is stopped by its
// process id when the session goes.

#include "app/program_run.h"
#include "app/x11_windows.h"
#include "journeys/support/emulator_process.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

// How long a step of a journey may take to show on the drive or the
// display: a start under the sanitizers on a loaded machine can take long,
// so only a hang runs into it.
inline constexpr std::chrono::seconds kStepLimit{120};

// How the program reaches the emulated drive.
enum class DriveLink { Com3, Tcp };

class DriveSession {
public:
    // The emulator gets the options after its link and log (a fixture, a fault).
    explicit DriveSession(TestDisplay& display, const std::vector<std::string>& emulatorOptions = {},
                          DriveLink link = DriveLink::Com3);

    // The program's main window of the drive once it shows; 0 when it did not.
    TestDisplay::WindowId WaitForDriveWindow();
    // That window once its status bar shows the drive read and ready; 0
    // when it did not in time.
    TestDisplay::WindowId WaitForReadyDrive();
    // The drive's main window built anew in place of the old one, as a new
    // language or access level builds it; 0 when none shows in time.
    TestDisplay::WindowId WaitForDriveWindowAfter(TestDisplay::WindowId old);
    // A window of the program whose title holds the part, once it shows.
    TestDisplay::WindowId WaitForWindowTitled(const std::string& part);
    // Closes every main window with its frame's close button, discarding the
    // drive's data, and answers the program's exit status; -1 when it did
    // not run or did not close.
    int Close();
    // The same through the window's own menu, File > Exit.
    int ExitByMenu();

    EmulatorProcess& Emulator() { return emulator_; }
    // The program; null when the emulator never listened, so it was not started.
    ProgramRun* Program() { return program_.get(); }
    const std::filesystem::path& Log() const { return emulator_.LogFile(); }
    // What the emulator printed and what the program printed as errors.
    std::string Errors() const;

private:
    TestDisplay& display_;
    const DriveLink link_;
    const std::filesystem::path home_;
    EmulatorProcess emulator_;
    std::unique_ptr<ProgramRun> program_;
};

// Screenshots a journey saves go to the folder unless the runner names
// another in ZKTEST_SCREENSHOTS.
void KeepScreenshotsIn(const std::filesystem::path& folder);

} // namespace zktest
