#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zktest {

// Another program, found on PATH or by its path, its standard output on a
// pipe; ended by its process id (SIGTERM, then waited for) on destruction,
// and killed when the test process ends without that.
class SpawnedProcess {
public:
    explicit SpawnedProcess(std::vector<std::string> arguments);
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    bool Running() const { return pid_ > 0; }
    // One line of its output, without the line break; empty at its end, and
    // what came so far when no byte came for a minute, so that a program
    // that hangs fails the test instead of holding it.
    std::string ReadLine();
    // SIGTERM and wait, the signal again each second and SIGKILL after ten;
    // answers the exit status as waitpid gives it.
    int End();

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

} // namespace zktest
