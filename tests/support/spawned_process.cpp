#include "support/spawned_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zktest {

SpawnedProcess::SpawnedProcess(std::vector<std::string> arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

SpawnedProcess::~SpawnedProcess()
{
    End();
    if (output_ >= 0)
        close(output_);
}

std::string SpawnedProcess::ReadLine()
{
    constexpr int kQuietLimitMs = 60'000;
    std::string line;
    char c = 0;
    pollfd waiting{output_, POLLIN, 0};
    while (poll(&waiting, 1, kQuietLimitMs) == 1 && read(output_, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

int SpawnedProcess::End()
{
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

} // namespace zktest
