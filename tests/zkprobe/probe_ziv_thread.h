#pragma once

// What the ziv-* commands that run a communication thread share: they play
// its owner on the main thread.

namespace ZIV {
class DravikComThread;
}

namespace zkprobe {

// Delivers what the thread posted, as the GUI thread's idle time does.
void DeliverReplies();
// Lets the thread go as its owner does: no more replies, then a stop within
// 50 x 50 ms; false, with a message, when it did not stop in time.
bool StopProbeThread(ZIV::DravikComThread& thread);

} // namespace zkprobe
