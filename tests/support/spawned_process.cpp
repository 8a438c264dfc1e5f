#include "support/spawned_process.h"

#include "support/killed_with_starter.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace zktest {

SpawnedProcess::SpawnedProcess(std::vector<std::string> arguments)
{
    arguments = KilledWithStarter(std::move(arguments));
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
    // socat can take a SIGTERM and stay in its select(), when the signal
    // lands at the wrong moment; a second one ends it. So the signal is sent
    // again each second, and a program that outlasts them all is killed
    // rather than holding its test until the test's time-out.
    constexpr int kTerminations = 10;
    constexpr auto kPoll = std::chrono::milliseconds(10);
    int status = 0;
    for (int sent = 0; sent < kTerminations; ++sent) {
        kill(pid_, SIGTERM);
        const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < next) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(kPoll);
        }
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

} // namespace zktest
