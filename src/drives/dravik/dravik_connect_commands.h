#pragma once

// Connecting and disconnecting the thread's drive.

#include "drives/dravik/dravik_command_processor.h"

#include <string>

namespace ZIV {

// Replies DravikConnectInfoWxEvent with the connect's result.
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
