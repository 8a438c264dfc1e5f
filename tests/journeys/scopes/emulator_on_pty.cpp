/*
 * Starts an emulator through a shell command and watches its output for the line that says it
 * listens; separately, appends port mappings to the settings file.
 */
#include "journeys/scopes/emulator_on_pty.h"

#include "support/wait_until.h"

#include <cstdlib>
#include <fstream>

namespace zktest {
namespace {

using namespace std::chrono_literals;

// Makes one shell word of the text: a quote inside closes the string, adds an escaped quote and
// reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

EmulatorOnPty::EmulatorOnPty(const std::string& emulator, const std::filesystem::path& folder,
                             const std::string& name, const std::vector<std::string>& options)
    : link_(folder / name)
{
    // exec: the shell's process is the emulator, so its id stops it.
    std::string command = "exec " + Quoted(emulator) + " --pty " + Quoted(link_.string());
    for (const std::string& option : options)
        command += " " + Quoted(option);
    run_ = std::make_unique<ProgramRun>(command, folder, name);
    // After 60 seconds without that line the object still exists with listening_ false, so callers
    // check Listening() first.
    listening_ = WaitUntil([this] { return Contains(run_->Output(), "listening pty "); }, 60s);
}

std::string EmulatorOnPty::Output() const
{
    return run_->Output() + run_->Errors();
}

bool MapPort(const std::string& port, const std::filesystem::path& device)
{
    const char* home = std::getenv("HOME");
    if (home == nullptr)
        return false;
    const std::filesystem::path folder = std::filesystem::path(home) / ".config";
    std::filesystem::create_directories(folder);
    // Appending keeps earlier settings; a second call writes a second [Ports] heading.
    std::ofstream settings(folder / "Inverter.conf", std::ios::app);
    settings << "[Ports]\n" << port << "=" << device.string() << "\n";
    // False when the file could not be opened; a folder that cannot be created throws instead.
    return static_cast<bool>(settings);
}

} // namespace zktest
