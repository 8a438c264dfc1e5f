#pragma once

// A fault a journey makes on purpose when ZKTEST_JOURNEY_FAULT names it: the
// test command runs the journey again with it and expects the check meant to
// catch it to fail, so that no check passes whatever the program does.

namespace zktest {

bool JourneyFault(const char* name);

} // namespace zktest
