#pragma once

// A drive emulator started as the README has a person start it: on a
// pseudo-terminal whose link lies in the home folder, logging every frame
// and event to a file, its link mapped to a port name in the settings.

#include "app/program_run.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zktest {

class EmulatorOnPty {
public:
    // program --pty FOLDER/LINK --log FOLDER/LINK.log OPTIONS...
    EmulatorOnPty(const std::string& program, const std::filesystem::path& folder, const std::string& link,
                  const std::vector<std::string>& options = {});

    // Whether it printed that it listens before the time was up.
    bool WaitListening(std::chrono::milliseconds limit);
    const std::filesystem::path& Link() const { return link_; }
    std::string Log() const;
    // The lines of its log that hold every one of the parts.
    int CountLogLines(const std::vector<std::string>& parts) const;
    std::string Errors() const { return run_.Errors(); }

private:
    std::filesystem::path link_;
    std::filesystem::path log_;
    ProgramRun run_;
};

// Appends "[Ports] PORT=DEVICE" to the user's settings file, as the
// README's printf line does.
void MapPortInSettings(const std::string& port, const std::filesystem::path& device);

} // namespace zktest
