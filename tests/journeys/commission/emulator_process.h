#pragma once

// An emulated drive started as the README starts one, in a folder of the
// test's: its printed lines kept in NAME.out there, its process id known so
// that the test can freeze it (a link cut as the program sees it) and stop it.

#include "app/program_run.h"

#include <chrono>
#include <csignal>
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

    // Whether it printed its "listening" line within the time.
    bool WaitListening(std::chrono::milliseconds timeout);
    // The TCP port of a "listening tcp HOST:PORT" line; 0 when none.
    int TcpPort() const;
    std::string Output() const { return run_->Output(); }
    std::string Errors() const { return run_->Errors(); }
    // SIGSTOP or SIGCONT: a frozen drive answers nothing, its state kept.
    void Freeze(bool frozen);
    // Ends it by its process id and waits: its files are complete after.
    void Stop();

private:
    std::unique_ptr<ProgramRun> run_;
    pid_t pid_ = -1;
};

} // namespace zktest
