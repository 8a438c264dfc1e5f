#include "zk/platform/process_barrier.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zk {
namespace {

long Membarrier(int command)
{
    return syscall(SYS_membarrier, command, 0U, 0);
}

} // namespace

bool IsProcessBarrierAvailable()
{
    // The expedited barrier refuses to run until the process has registered
    // for it, once.
    static const bool available = Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    return available;
}

bool ProcessBarrier()
{
    return IsProcessBarrierAvailable() && Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0;
}

} // namespace zk
