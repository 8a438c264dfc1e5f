#pragma once

namespace zk {

// A memory barrier that every running thread of the process passes before
// ProcessBarrier returns. It lets a thread on a hot path order its accesses
// with a compiler barrier alone while a rarely running thread pays for both
// (a syscall that interrupts the other threads' processors).
//
// False when the system offers no such barrier (an old kernel, or a
// container that filters the call); the hot path must then use a full
// fence itself. The answer stays the same for the life of the process.
bool IsProcessBarrierAvailable();
// Only when available: false otherwise, and nothing was ordered.
bool ProcessBarrier();

} // namespace zk
