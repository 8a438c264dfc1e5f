#pragma once

// What the GUI thread calls to hand a Dravik thread work: each answers false
// at once for no thread, else whether the thread took the work within 50 ms.
// A command the queue refuses is deleted unrun and posts nothing: the false
// is its asker's answer.

#include "drives/dravik/commands/dravik_read_run.h"
#include "model/native_id.h"
#include "zkx/threads/reply_target.h"

#include <memory>
#include <string>

namespace ZIV {

class DravikComThread;
class DravikCommandProcessor;

// The hand-over every command helper makes: 50 ms for the queue's lock.
bool QueueDravikCommand(DravikComThread& thread, std::unique_ptr<DravikCommandProcessor> command);

bool PostConnect(DravikComThread* thread, const std::wstring& portString, zkx::ReplyToken target);
bool PostDisconnect(DravikComThread* thread);

// Value reads: list 2, or list 1, which the thread serves first. An id
// already waiting counts as taken.
bool PostValueRequest(DravikComThread* thread, zkx::NativeID id);
bool PostUrgentValueRequest(DravikComThread* thread, zkx::NativeID id);
// The run's values one after the other, without the GUI thread asking for
// each; replies to the target, none: the thread's owner.
bool PostReadRun(DravikComThread* thread, DravikReadRun run, zkx::ReplyToken target);
// Parameters 0 to 599 in ascending order; true when every id was taken.
bool PostAllParameterRequests(DravikComThread* thread);
// Group 11, indexes 0 to 19.
bool PostGroup11Requests(DravikComThread* thread);

} // namespace ZIV
