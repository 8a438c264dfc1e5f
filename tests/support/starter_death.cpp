/*
 * Forks a starter that launches a process and sends its id through a pipe, kills the starter with
 * SIGKILL so that none of its destructors run, and then polls /proc until the launched process has
 * ended.
 */
#include "support/starter_death.h"

#include "support/wait_until.h"

#include <csignal>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zktest {
namespace {

// Gone, or a zombie: killed, and only waiting for whoever inherited it to
// reap it, which a container's first process may never do.
bool Ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    // The name in parentheses may itself hold spaces or a parenthesis, so the state is sought
    // after the last one: "12 (a) b) Z 1" gives " Z ".
    const auto nameEnd = text.rfind(')');
    return nameEnd == std::string::npos || text.compare(nameEnd + 1, 3, " Z ") == 0;
}

pid_t ReadStarted(int from)
{
    pid_t started = 0;
    pollfd waiting{from, POLLIN, 0};
    if (poll(&waiting, 1, 60'000) != 1 || read(from, &started, sizeof started) != sizeof started)
        return 0;
    return started;
}

[[noreturn]] void RunStarter(const std::function<void(const TellStarted&)>& start, int to)
{
    // The callback never returns, so objects local to start are not destroyed before the kill.
    start([to](pid_t started) {
        if (write(to, &started, sizeof started) != sizeof started)
            _exit(1);
        for (;;)
            pause();
    });
    _exit(1);
}

} // namespace

bool EndsWithKilledStarter(const std::function<void(const TellStarted&)>& start)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t starter = fork();
    if (starter == 0) {
        close(ends[0]);
        RunStarter(start, ends[1]);
    }
    // With the parent's write end closed, a starter that exits without telling an id ends the wait
    // at once: read gets no bytes and ReadStarted answers 0.
    close(ends[1]);
    const pid_t started = starter > 0 ? ReadStarted(ends[0]) : 0;
    close(ends[0]);
    if (starter > 0) {
        kill(starter, SIGKILL);
        // Reaps the starter, so no zombie of it stays behind.
        waitpid(starter, nullptr, 0);
    }
    if (started <= 0)
        return false;
    const bool ended = WaitUntil([&] { return Ended(started); }, std::chrono::minutes(1));
    if (!ended)
        kill(started, SIGKILL);
    return ended;
}

} // namespace zktest
