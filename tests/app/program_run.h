#pragma once

// The built program started by a test, in a working folder of the test's,
// with its standard output and error kept in files there. It is killed when
// the test process ends, even by SIGKILL; a script's own children are not.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace zktest {

class ProgramRun {
public:
    ProgramRun(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
    // A person's shell (bash) running the script in the folder, in a process
    // group of its own so that what it starts in the background ends with
    // it; its standard output and error go to NAME.out and NAME.err there.
    ProgramRun(const std::string& script, const std::filesystem::path& folder, const std::string& name);
    // Kills a program still running, and for a shell its whole group.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return pid_ > 0; }
    // Whether the program has not ended yet; Wait still gives its status.
    bool Running() const;
    // The exit status; -1 when it did not end in time (it is killed) or
    // ended by a signal.
    int Wait(std::chrono::milliseconds timeout);
    std::string Output() const;
    std::string Errors() const;

private:
    void Spawn(std::vector<std::string> texts, bool ownGroup);

    std::filesystem::path folder_;
    std::filesystem::path output_;
    std::filesystem::path errors_;
    pid_t pid_ = -1;
    pid_t group_ = -1;
};

// Whether text holds part.
bool Contains(const std::string& text, const std::string& part);

// Whether a run's standard error shows a toolkit complaint that is a fault
// of the program: a GTK critical message or a failed wx assertion.
bool HasToolkitFault(const std::string& errors);

} // namespace zktest
