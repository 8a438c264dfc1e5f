/*
 * Answers with the kernel's thread id, not the pthread_t handle.
 */
#include "zk/platform/thread_id.h"

#include <unistd.h>

namespace zk {

std::uint32_t CurrentThreadId()
{
    return static_cast<std::uint32_t>(gettid());
}

} // namespace zk
