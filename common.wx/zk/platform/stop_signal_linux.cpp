/*
 * Turns SIGTERM and SIGINT into a polled flag. The handler does nothing but one sig_atomic_t
 * store, which is permitted in a signal handler.
 */
#include "zk/platform/stop_signal.h"

#include <signal.h>

namespace zk::platform {
namespace {

volatile sig_atomic_t stopRequested = 0;

void OnStopSignal(int)
{
    stopRequested = 1;
}

} // namespace

void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequested()
{
    return stopRequested != 0;
}

} // namespace zk::platform
