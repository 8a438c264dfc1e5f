#pragma once

// The shape most Dravik commands share: pick the bus address, call one
// service of the connection, reply with nothing but its result and the
// command's write token. A command that never runs replies the same way with
// the result it is given.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_command_processor.h"

#include <cstdint>

namespace ZIV {

template <typename Reply>
class DravikResultReplyCommand : public DravikCommandProcessor {
public:
    using DravikCommandProcessor::DravikCommandProcessor;

    void Cancel(const DravikComThread& thread, int32_t result) override
    {
        PostReply(&thread, Reply(result, GetWriteToken()));
    }

protected:
    int32_t Execute(DravikComThread& thread) override
    {
        thread.SelectBusAddressIndex(BusIndex(thread));
        const int32_t result = Call(thread.GetZivConnection());
        PostReply(&thread, Reply(result, GetWriteToken()));
        return result;
    }

    virtual uint32_t BusIndex(const DravikComThread&) const { return 0; }
    virtual int32_t Call(Connection& link) = 0;
};

// A service without arguments.
template <typename Reply, int (Connection::*Service)()>
class DravikServiceCommand : public DravikResultReplyCommand<Reply> {
public:
    using DravikResultReplyCommand<Reply>::DravikResultReplyCommand;

protected:
    int32_t Call(Connection& link) override { return (link.*Service)(); }
};

} // namespace ZIV
