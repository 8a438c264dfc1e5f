#include "drives/solvane/solvane_com_thread.h"

#include <utility>

namespace Solvane {

namespace {

// The drive-support library's port-not-available, as the program codes it.
constexpr int kPortNotAvailable = 2;

} // namespace

int Connection::Open()
{
    return kPortNotAvailable;
}

int Connection::Connect()
{
    return kPortNotAvailable;
}

int Connection::Close()
{
    SetOpen(false);
    return 0;
}

int Connection::Poll()
{
    return kPortNotAvailable;
}

std::vector<std::wstring> Connection::GetPortsInUse()
{
    return {};
}

std::vector<uint32_t> Connection::GetAddressesInUse(const std::wstring&)
{
    return {};
}

int SolvaneComThread::Connect(const std::wstring& portString)
{
    return connection_.ConnectTo(zkx::DevicePort(portString));
}

int SolvaneComThread::Disconnect()
{
    return connection_.Close();
}

wxDEFINE_EVENT(SolvaneEVT_CONNECT_INFO, SolvaneResultWxEvent);
wxDEFINE_EVENT(SolvaneEVT_DISCONNECT_INFO, SolvaneResultWxEvent);

SolvaneResultWxEvent::SolvaneResultWxEvent(wxEventType type, int32_t result)
    : wxThreadEvent(type, 0)
    , result_(result)
{
}

SolvaneConnectCommand::SolvaneConnectCommand(std::wstring portString, zkx::ReplyToken target)
    : InverterCommandProcessor(target)
    , portString_(std::move(portString))
{
}

void SolvaneConnectCommand::Execute(zkx::DeviceComThread& thread)
{
    auto* solvane = dynamic_cast<SolvaneComThread*>(&thread);
    const int32_t result = solvane != nullptr ? solvane->Connect(portString_) : 1;
    SetResult(result);
    PostReply(solvane, SolvaneResultWxEvent(SolvaneEVT_CONNECT_INFO, result));
}

SolvaneDisconnectCommand::SolvaneDisconnectCommand()
    : InverterCommandProcessor(zkx::kNoReplyTarget)
{
}

void SolvaneDisconnectCommand::Execute(zkx::DeviceComThread& thread)
{
    auto* solvane = dynamic_cast<SolvaneComThread*>(&thread);
    const int32_t result = solvane != nullptr ? solvane->Disconnect() : 1;
    SetResult(result);
    PostReply(solvane, SolvaneResultWxEvent(SolvaneEVT_DISCONNECT_INFO, result));
}

} // namespace Solvane
