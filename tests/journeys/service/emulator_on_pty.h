#pragma once

// A drive emulator started the way the README tells a user to: on a
// pseudo-terminal that the settings file maps as a port, with the frames it
// exchanges logged. It runs in a process group of its own and ends with the
// object.

#include "app/program_run.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

class EmulatorOnPty {
public:
    // emulator: the program's path; options follow --pty and --log.
    EmulatorOnPty(const std::string& emulator, const std::filesystem::path& folder,
                  const std::vector<std::string>& options);

    // Whether it printed that it listens, within a minute.
    bool WaitListening();
    // Adds "[Ports] PORT=<pty>" to the user's settings file under HOME.
    void MapPort(const std::string& port) const;

    const std::filesystem::path& Log() const { return log_; }
    std::string Output() const { return run_->Output() + run_->Errors(); }

private:
    std::filesystem::path pty_;
    std::filesystem::path log_;
    std::unique_ptr<ProgramRun> run_;
};

} // namespace zktest
