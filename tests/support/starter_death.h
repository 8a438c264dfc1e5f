#pragma once

#include <functional>

#include <sys/types.h>

namespace zktest {

// Tells the test the id of a process the starter started; it never returns,
// so what start made stays alive until the starter is killed.
using TellStarted = std::function<void(pid_t)>;

// Runs start in a forked child, the starter, which starts a process and
// tells its id. The starter is then killed with SIGKILL, as ctest kills a
// test that outlasts its time-out. Answers whether the started process ended
// too within a minute; false when start told none. One that did not end is
// killed here, so a failed check leaves nothing running either.
bool EndsWithKilledStarter(const std::function<void(const TellStarted&)>& start);

} // namespace zktest
