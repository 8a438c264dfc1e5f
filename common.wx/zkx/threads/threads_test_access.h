#pragma once

#include "zkx/threads/command_queue.h"
#include "zkx/threads/device_com_thread.h"
#include "zkx/threads/guarded_id_list.h"

#include "zkx/threads/timed_lock.h"

namespace zkx {

// Reaches the locks of the work queues, so tests can hold one and show what
// a time-out does.
struct ThreadsTestAccess {
    static TimedGuard& Guard(CommandQueue& queue) { return queue.guard_; }
    static TimedGuard& Guard(GuardedIdList& list) { return list.guard_; }
    static CommandQueue& Commands(DeviceComThread& thread) { return thread.commands_; }
    static GuardedIdList& UrgentIds(DeviceComThread& thread) { return thread.urgentIds_; }
    static GuardedIdList& NormalIds(DeviceComThread& thread) { return thread.normalIds_; }
};

} // namespace zkx
