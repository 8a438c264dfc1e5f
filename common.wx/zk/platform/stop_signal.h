#pragma once

namespace zk::platform {

// SIGTERM and SIGINT no longer end the process at once but set a flag that a
// serving loop polls, so it can clean up and exit normally.
void CatchStopSignals();
bool StopRequested();

} // namespace zk::platform
