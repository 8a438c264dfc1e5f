/*
 * Starts the emulator through a shell command and follows it by two channels: its output tells
 * when it listens, its log file what happened since. Log reads the whole file anew at each call,
 * and CountLogLines searches that text, so counts taken at different times can be compared.
 * MapPortInSettings stands apart and only writes the settings file.
 */
#include "journeys/operate/emulator_on_pty.h"

#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zktest {
namespace {

// Wraps text as one shell word: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Command(const std::string& program, const std::filesystem::path& link, const std::filesystem::path& log,
                    const std::vector<std::string>& options)
{
    // exec: the emulator itself is the process the run ends.
    std::string command = "exec " + Quoted(program) + " --pty " + Quoted(link.string()) + " --log " + Quoted(log.string());
    for (const std::string& option : options)
        command += " " + Quoted(option);
    return command;
}

} // namespace

// run_ is declared after link_ and log_, so both paths are set when its command is built from
// them.
EmulatorOnPty::EmulatorOnPty(const std::string& program, const std::filesystem::path& folder, const std::string& link,
                             const std::vector<std::string>& options)
    : link_(folder / link), log_(folder / (link + ".log")),
      run_(Command(program, link_, log_, options), folder, link)
{
}

bool EmulatorOnPty::WaitListening(std::chrono::milliseconds limit)
{
    // An exit of the emulator also ends the wait, sparing the rest of the limit; the second look
    // at the output then decides the result.
    return WaitUntil([&] { return Contains(run_.Output(), "listening pty ") || !run_.Running(); }, limit) &&
           Contains(run_.Output(), "listening pty ");
}

std::string EmulatorOnPty::Log() const
{
    return std::filesystem::exists(log_) ? ReadBytes(log_) : std::string();
}

int EmulatorOnPty::CountLogLines(const std::vector<std::string>& parts) const
{
    std::istringstream lines(Log());
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        // A line counts once however often a part occurs in it; with no parts, every line counts.
        bool all = true;
        for (const std::string& part : parts)
            all = all && Contains(line, part);
        count += all ? 1 : 0;
    }
    return count;
}

void MapPortInSettings(const std::string& port, const std::filesystem::path& device)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / ".config";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Inverter.conf", std::ios::app) << "[Ports]\n" << port << "=" << device.string() << "\n";
}

} // namespace zktest
