/*
 * Carries connect and disconnect requests to the drive's connection on the communication thread. A
 * command's Execute finds the Solvane thread, calls its Connect or Disconnect, stores the result
 * and then posts the same number as an event.
 */
#include "drives/solvane/solvane_com_thread.h"

#include <utility>

namespace Solvane {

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
    // The pointer form of the cast gives null for another family's thread instead of throwing; the
    // command then reports 1 and still posts a reply, with a null thread.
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
    // As with the connect, a thread of another type yields result 1 and leaves no connection
    // closed.
    auto* solvane = dynamic_cast<SolvaneComThread*>(&thread);
    const int32_t result = solvane != nullptr ? solvane->Disconnect() : 1;
    SetResult(result);
    PostReply(solvane, SolvaneResultWxEvent(SolvaneEVT_DISCONNECT_INFO, result));
}

} // namespace Solvane
