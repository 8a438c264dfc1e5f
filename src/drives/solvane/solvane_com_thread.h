#pragma once

// Stand-ins of the Solvane communication thread and its connect and
// disconnect commands, so that code above both families can tell them apart
// and queue their commands. A connect goes through the drive's connection.

#include "drives/solvane/solvane_connection.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_command_processor.h"

#include <wx/event.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Solvane {

class SolvaneComThread : public InverterComThread {
public:
    int Connect(const std::wstring& portString) override;
    int Disconnect();
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    std::wstring GetIdentificationText() const override { return {}; }

private:
    Connection connection_;
};

// A connect's result or a disconnect's, as the Solvane document hears it.
class SolvaneResultWxEvent : public wxThreadEvent {
public:
    SolvaneResultWxEvent(wxEventType type, int32_t result);
    int32_t GetResult() const { return result_; }
    wxEvent* Clone() const override { return new SolvaneResultWxEvent(*this); }

private:
    int32_t result_;
};
wxDECLARE_EVENT(SolvaneEVT_CONNECT_INFO, SolvaneResultWxEvent);
wxDECLARE_EVENT(SolvaneEVT_DISCONNECT_INFO, SolvaneResultWxEvent);

class SolvaneConnectCommand : public InverterCommandProcessor {
public:
    SolvaneConnectCommand(std::wstring portString, zkx::ReplyToken target);
    void Execute(zkx::DeviceComThread& thread) override;

private:
    const std::wstring portString_;
};

class SolvaneDisconnectCommand : public InverterCommandProcessor {
public:
    SolvaneDisconnectCommand();
    void Execute(zkx::DeviceComThread& thread) override;
};

} // namespace Solvane
