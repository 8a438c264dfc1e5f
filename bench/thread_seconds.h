#pragma once

// The processor time of the calling thread, the kernel's work for it
// included: a side timed by it is not charged for the turns other programs
// take on a loaded machine, which the wall clock counts unevenly.

#include <ctime>

namespace zkbench {

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

} // namespace zkbench
