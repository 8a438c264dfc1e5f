#include "support/child_process.h"

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zktest {
namespace {

constexpr uid_t kNobody = 65534;

} // namespace

int RunInChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    if (child < 0)
        return 100;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int RunOnFullDisk(const std::function<int()>& body, size_t bytes)
{
    return RunInChild([&] {
        // Writes past the limit fail with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        return body();
    });
}

int RunUnprivileged(const std::function<int()>& body)
{
    return RunInChild([&] {
        // Root passes every permission check; an unprivileged user does not.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            return kCouldNotDropPrivileges;
        return body();
    });
}

} // namespace zktest
