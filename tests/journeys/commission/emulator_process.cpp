/*
 * Runs an emulator through a shell, steering it by signals and reading its state from what it
 * prints. The constructor takes the process id from the first output line; freezing and stopping
 * do nothing without it.
 */
#include "journeys/commission/emulator_process.h"

#include "journeys/support/shell_quoted.h"
#include "support/wait_until.h"

#include <regex>

namespace zktest {

using namespace std::chrono_literals;

EmulatorProcess::EmulatorProcess(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& folder, const std::string& name)
{
    // The shell says its process id and becomes the emulator.
    std::string script = "echo pid $$; exec " + ShellQuoted(program);
    for (const std::string& argument : arguments)
        script += " " + ShellQuoted(argument);
    run_ = std::make_unique<ProgramRun>(script, folder, name);
    std::smatch match;
    // The newline is required so that a number still being written is not taken half.
    static const std::regex kPid("^pid ([0-9]+)\n");
    WaitUntil(
        [&] {
            const std::string output = run_->Output();
            if (std::regex_search(output, match, kPid))
                pid_ = std::stoi(match[1]);
            // An early exit ends the wait too, leaving pid_ at -1.
            return pid_ > 0 || !run_->Running();
        },
        10s);
}

bool EmulatorProcess::WaitListening(std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return Contains(run_->Output(), "listening "); }, timeout);
}

int EmulatorProcess::TcpPort() const
{
    static const std::regex kTcp("listening tcp [0-9.]+:([0-9]+)");
    std::smatch match;
    const std::string output = run_->Output();
    return std::regex_search(output, match, kTcp) ? std::stoi(match[1]) : 0;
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
    // A frozen process would not act on SIGTERM until continued, and the wait would run out.
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    run_->Wait(10s);
    // The system may reuse the number, so later signals must not go to it.
    pid_ = -1;
}

} // namespace zktest
