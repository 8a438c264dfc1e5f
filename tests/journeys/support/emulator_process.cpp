/*
 * Starts a server program through a shell and learns about it from the text it leaves: its process
 * id from the shell's line, its port from the listening line, its frames from the log file. The
 * constructor waits for the id, which Freeze and Stop then signal. TcpPort reads only what is
 * printed so far, so WaitListening comes before it. OnPty and OnTcp build argument lists in which
 * the constructor finds the log's path again.
 */
#include "journeys/support/emulator_process.h"

#include "journeys/support/shell_quoted.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <algorithm>
#include <csignal>
#include <regex>
#include <sstream>

namespace zktest {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> LinkArguments(std::vector<std::string> link, const std::filesystem::path& log,
                                       const std::vector<std::string>& options)
{
    if (!log.empty())
        link.insert(link.end(), {"--log", log.string()});
    link.insert(link.end(), options.begin(), options.end());
    return link;
}

// A --log that comes last, with no value after it, counts as no log.
std::filesystem::path LogArgument(const std::vector<std::string>& arguments)
{
    const auto log = std::find(arguments.begin(), arguments.end(), "--log");
    return log != arguments.end() && log + 1 != arguments.end() ? std::filesystem::path(*(log + 1))
                                                                : std::filesystem::path();
}

} // namespace

EmulatorProcess::EmulatorProcess(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& folder, const std::string& name)
    : log_(LogArgument(arguments))
{
    // The shell says its process id and becomes the emulator; the exec keeps
    // the shell's death signal, so the emulator dies with the test.
    std::string script = "echo pid $$; exec " + ShellQuoted(program);
    for (const std::string& argument : arguments)
        script += " " + ShellQuoted(argument);
    run_ = std::make_unique<ProgramRun>(script, folder, name);
    // The newline belongs to the pattern so that a half-written id is not taken: "pid 12" of "pid
    // 1234" does not match yet.
    static const std::regex kPid("^pid ([0-9]+)\n");
    WaitUntil(
        [&] {
            std::smatch match;
            const std::string output = run_->Output();
            if (std::regex_search(output, match, kPid))
                pid_ = std::stoi(match[1]);
            // A shell that ended without an id stops the wait too; pid_ then stays -1, and Freeze
            // and Stop do nothing.
            return pid_ > 0 || !run_->Running();
        },
        60s);
}

EmulatorProcess::~EmulatorProcess()
{
    Stop();
}

bool EmulatorProcess::WaitListening(std::chrono::milliseconds limit)
{
    const auto listening = [&] { return Contains(run_->Output(), "listening "); };
    // The wait also ends when the program does, so the output is looked at once more to tell which
    // of the two happened.
    return WaitUntil([&] { return listening() || !run_->Running(); }, limit) && listening();
}

int EmulatorProcess::TcpPort() const
{
    static const std::regex kTcp("listening tcp [0-9.]+:([0-9]+)");
    std::smatch match;
    const std::string output = run_->Output();
    return std::regex_search(output, match, kTcp) ? std::stoi(match[1]) : 0;
}

std::string EmulatorProcess::Log() const
{
    return !log_.empty() && std::filesystem::exists(log_) ? ReadBytes(log_) : std::string();
}

int EmulatorProcess::CountLogLines(const std::vector<std::string>& parts) const
{
    std::istringstream lines(Log());
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& part : parts)
            all = all && Contains(line, part);
        count += all ? 1 : 0;
    }
    return count;
}

void EmulatorProcess::Freeze(bool frozen)
{
    if (pid_ > 0)
        kill(pid_, frozen ? SIGSTOP : SIGCONT);
}

void EmulatorProcess::Stop()
{
    if (pid_ <= 0)
        return;
    // A frozen process would not act on SIGTERM until it is continued.
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    run_->Wait(10s);
    // With the id forgotten, a second Stop, such as the destructor's, cannot signal a process that
    // was given the same id later.
    pid_ = -1;
}

std::vector<std::string> OnPty(const std::filesystem::path& link, const std::filesystem::path& log,
                               const std::vector<std::string>& options)
{
    return LinkArguments({"--pty", link.string()}, log, options);
}

std::vector<std::string> OnTcp(const std::filesystem::path& log, const std::vector<std::string>& options)
{
    return LinkArguments({"--tcp", "0"}, log, options);
}

} // namespace zktest
