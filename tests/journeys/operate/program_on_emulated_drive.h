#pragma once

// The README's two terminals as a test has them: dravik-emu on a
// pseudo-terminal in the home folder, COM3 mapped to it in the settings,
// and the program started on COM3 in the home folder.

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

class ProgramOnEmulatedDrive {
public:
    explicit ProgramOnEmulatedDrive(const std::vector<std::string>& emulatorOptions = {});

    // The program's window of COM3, once it shows; 0 when it did not.
    TestDisplay::WindowId WaitForPortWindow();
    // A window of the program whose title holds the part, once it shows.
    TestDisplay::WindowId WaitForWindowTitled(const std::string& part);

    TestDisplay& Display() { return display_; }
    EmulatorProcess& Emulator() { return emulator_; }
    ProgramRun& Program() { return *program_; }
    // The display as a PNG in the build folder's shots, for a person to look at.
    static void SaveShot(const std::string& name);

private:
    const std::filesystem::path home_;
    TestDisplay display_;
    EmulatorProcess emulator_;
    std::unique_ptr<ProgramRun> program_;
};

} // namespace zktest
