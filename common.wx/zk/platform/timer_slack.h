#pragma once

namespace zk {

// The calling thread's timed waits end at their time instead of up to 50 µs
// later, the slack the system adds by default to merge wake-ups: for a
// thread that paces bytes on a line, where each late wake-up delays the
// peer. Other threads keep their slack.
void UseExactTimers();

// The calling thread's timer slack in nanoseconds.
unsigned long TimerSlackNs();

} // namespace zk
