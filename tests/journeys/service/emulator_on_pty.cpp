/*
 * Launches an emulator through a shell command and adds its pseudo-terminal to the user's settings
 * as a port.
 */
#include "journeys/service/emulator_on_pty.h"

#include "journeys/support/shell_quoted.h"
#include "support/wait_until.h"

#include <cstdlib>
#include <fstream>

namespace zktest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

EmulatorOnPty::EmulatorOnPty(const std::string& emulator, const fs::path& folder,
                             const std::vector<std::string>& options)
    : pty_(folder / "emulator-pty"), log_(folder / "emulator.log")
{
    // exec lets the emulator take the shell's place, so no shell stays between it and ProgramRun;
    // quoting keeps a path or option with spaces one argument.
    std::string script = "exec " + ShellQuoted(emulator) + " --pty " + ShellQuoted(pty_.string()) + " --log " +
                         ShellQuoted(log_.string());
    for (const std::string& option : options)
        script += " " + ShellQuoted(option);
    run_ = std::make_unique<ProgramRun>(script, folder, "emulator");
}

bool EmulatorOnPty::WaitListening()
{
    return WaitUntil([&] { return Contains(run_->Output(), "listening pty "); }, 60s);
}

void EmulatorOnPty::MapPort(const std::string& port) const
{
    const fs::path config = fs::path(std::getenv("HOME")) / ".config";
    fs::create_directories(config);
    // Append mode keeps the settings already in the file. HOME must be set, as a path cannot be
    // built from null.
    std::ofstream(config / "Inverter.conf", std::ios::app) << "[Ports]\n" << port << "=" << pty_.string() << "\n";
}

} // namespace zktest
