#include "zk/platform/timer_slack.h"

#include <sys/prctl.h>

namespace zk {

void UseExactTimers()
{
    // 0 would restore the default: 1 ns is the least slack there is.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

unsigned long TimerSlackNs()
{
    const int slack = prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    return slack < 0 ? 0 : static_cast<unsigned long>(slack);
}

} // namespace zk
