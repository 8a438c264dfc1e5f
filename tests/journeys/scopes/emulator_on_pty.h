#pragma once

// A drive emulator started as the README tells a person to start it: on a
// pseudo-terminal whose link lies in the test's folder, mapped as a port in
// the settings file of the test's home folder, and stopped by its process
// id when the object goes.

#include "app/program_run.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

class EmulatorOnPty {
public:
    // Starts EMULATOR --pty FOLDER/NAME OPTIONS... and waits until it listens.
    EmulatorOnPty(const std::string& emulator, const std::filesystem::path& folder, const std::string& name,
                  const std::vector<std::string>& options);

    bool Listening() const { return listening_; }
    std::filesystem::path Link() const { return link_; }
    // What it wrote to its standard output and error, for a failure's message.
    std::string Output() const;

private:
    std::filesystem::path link_;
    std::unique_ptr<ProgramRun> run_;
    bool listening_ = false;
};

// Adds PORT=DEVICE to the group [Ports] of $HOME/.config/Inverter.conf, as
// the README's printf line does.
bool MapPort(const std::string& port, const std::filesystem::path& device);

} // namespace zktest
