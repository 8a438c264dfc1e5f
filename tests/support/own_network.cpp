/*
 * The user is looked up first, so when it is missing the process is still in its old network.
 */
#include "support/own_network.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sched.h>

namespace zktest {

std::string EnterOwnNetwork()
{
    if (getpwnam("tftp") == nullptr)
        return "the user tftp is missing (scripts/setup installs tftpd-hpa)";
    if (unshare(CLONE_NEWNET) != 0)
        return std::string("no network namespace of its own: ") + std::strerror(errno);
    // A new network namespace starts with its loopback down.
    if (std::system("ip link set lo up") != 0)
        return "the loopback did not come up";
    return {};
}

} // namespace zktest
