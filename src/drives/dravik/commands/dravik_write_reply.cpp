/*
 * Builds the common answer of a write on the heap, with any data stored from offset 0, and has the
 * command post it under its write token.
 */
#include "drives/dravik/commands/dravik_write_reply.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_command_processor.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_value_buffer.h"

#include <memory>

namespace ZIV {

void PostWriteReply(const DravikCommandProcessor& command, const DravikComThread& thread, int32_t kind,
                    zkx::NativeID id, int32_t result, const void* data, size_t size)
{
    auto value = std::make_unique<ZivValueBuffer>();
    value->id = id;
    value->result = result;
    // For null data nothing is stored and size is ignored.
    if (data != nullptr)
        value->Store(0, data, size);
    command.PostReply(&thread, DravikParameterSetWxEvent(kind, *value, command.GetWriteToken()));
}

} // namespace ZIV
