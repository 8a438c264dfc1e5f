#pragma once

// A person's session with one drive: the drive emulator on a pseudo-terminal
// mapped as COM3, and the program started on COM3 until its window shows the
// drive read and ready.

#include "app/program_run.h"
#include "app/x11_windows.h"
#include "journeys/support/emulator_process.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

class DriveSession {
public:
    // The emulator gets the options after its link and log (its fixture).
    DriveSession(TestDisplay& display, const std::filesystem::path& home, const std::vector<std::string>& options);

    // The main window of COM3, 0 when it did not show a ready drive in time.
    TestDisplay::WindowId Start();
    // Closes every main window, discarding the drive's data, and answers the
    // program's exit status.
    int Close();

    const std::filesystem::path& Log() const { return emulator_.LogFile(); }
    std::string Errors() const;

private:
    TestDisplay& display_;
    std::filesystem::path home_;
    std::filesystem::path link_;
    EmulatorProcess emulator_;
    std::unique_ptr<ProgramRun> program_;
};

} // namespace zktest
