/*
 * Draws each command's id from the shared counter.
 */
#include "zkx/threads/thread_command_processor.h"

#include "zkx/threads/guarded_value.h"

namespace zkx {
namespace {

CommandId DrawNonZeroId()
{
    const CommandId id = NextCommandId();
    // A counter that has wrapped can reach 0, so that value is skipped.
    return id != 0 ? id : NextCommandId();
}

} // namespace

ThreadCommandProcessor::ThreadCommandProcessor() : id_(DrawNonZeroId()) {}

} // namespace zkx
