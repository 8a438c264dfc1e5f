#pragma once

// Connecting and disconnecting the thread's drive.

#include "drives/dravik/commands/dravik_command_processor.h"

#include <string>

namespace ZIV {

// Replies DravikConnectInfoWxEvent with the connect's result; a failed one
// first answers every queued command and requested id with 3.
class DravikConnectCommand : public DravikCommandProcessor {
public:
    DravikConnectCommand(std::wstring portString, zkx::ReplyToken target);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const std::wstring portString_;
};

// Replies DravikDisconnectInfoWxEvent.
class DravikDisconnectCommand : public DravikCommandProcessor {
public:
    DravikDisconnectCommand() = default;
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;
};

} // namespace ZIV
