#pragma once

// A drive emulator (or another server a journey needs) started as the
// README tells a user to: in a folder of the test's, its printed lines kept
// in NAME.out and NAME.err there, its process id known so that the test can
// freeze it (a link cut as the program sees it) and stop it. It is stopped
// by that id when the object goes.

#include "app/program_run.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace zktest {

class EmulatorProcess {
public:
    EmulatorProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& folder, const std::string& name);
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    // Whether it printed its "listening" line before the time was up; false
    // as soon as it ends without.
    bool WaitListening(std::chrono::milliseconds limit = std::chrono::seconds(60));
    // The TCP port of a "listening tcp HOST:PORT" line; 0 when none.
    int TcpPort() const;
    std::string Output() const { return run_->Output(); }
    std::string Errors() const { return run_->Errors(); }

    // The file given after --log, empty when none, and what it holds so far.
    const std::filesystem::path& LogFile() const { return log_; }
    std::string Log() const;
    // The lines of its log that hold every one of the parts.
    int CountLogLines(const std::vector<std::string>& parts) const;

    // SIGSTOP or SIGCONT: a frozen drive answers nothing, its state kept.
    void Freeze(bool frozen);
    // Ends it by its process id and waits: its files are complete after.
    void Stop();

private:
    std::unique_ptr<ProgramRun> run_;
    std::filesystem::path log_;
    pid_t pid_ = -1;
};

// An emulator's arguments for a drive on a pseudo-terminal whose link is
// LINK, as the README starts one for a serial port: --pty LINK, then
// --log LOG unless LOG is empty, then the options.
std::vector<std::string> OnPty(const std::filesystem::path& link, const std::filesystem::path& log,
                               const std::vector<std::string>& options = {});
// The same on a TCP port the system chooses (TcpPort tells it): --tcp 0.
std::vector<std::string> OnTcp(const std::filesystem::path& log, const std::vector<std::string>& options = {});

} // namespace zktest
