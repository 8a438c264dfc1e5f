#pragma once

// A drive emulator started as the README tells a person to: on a
// pseudo-terminal under the home folder, with COM3 mapped to it in the
// settings file. It logs every frame, and ends with the object.

#include "app/program_run.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

class DriveEmulator {
public:
    // program is the emulator's file (its folder goes on the PATH), fixture
    // the drives it plays, link the pseudo-terminal's name; name tells its
    // files apart in the folder.
    DriveEmulator(const std::filesystem::path& program, const std::filesystem::path& fixture,
                  const std::filesystem::path& link, const std::filesystem::path& folder, const std::string& name);

    // Whether it printed its ready line in time.
    bool Listening() const { return listening_; }
    const std::filesystem::path& Log() const { return log_; }
    std::string Errors() const { return run_->Errors(); }

    // The lines of its frame log that hold every one of the parts.
    int CountLogLines(const std::vector<std::string>& parts) const;

private:
    std::filesystem::path log_;
    std::unique_ptr<ProgramRun> run_;
    bool listening_ = false;
};

// Maps COM3 to the link in the settings file, as the README's printf line does.
void MapCom3(const std::filesystem::path& link);

} // namespace zktest
