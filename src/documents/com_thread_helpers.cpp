/*
 * Sends each request to the drive family that the thread's class belongs to. A null thread fails
 * both casts and ends in false like a foreign class. True means that the command was queued, not
 * that the drive has carried it out.
 */
#include "documents/com_thread_helpers.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_connect_commands.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "model/device_port.h"

// The port string alone decides: "serial.drivesupport:COM3" asks for a Solvane thread,
// "serial.ziv:COM3" for a Dravik one. When no Solvane thread can be had the result is null, with
// no fallback to Dravik.
std::shared_ptr<InverterComThread> CreateComThread(const std::wstring& portString)
{
    if (zkx::DevicePort(portString).IsDriveSupport())
        return Solvane::CreateSolvaneComThreadIfAvailable();
    return ZIV::CreateDravikComThread();
}

bool SendConnect(InverterComThread* thread, const std::wstring& portString)
{
    // The connect is posted without a reply target, so no reply reports its outcome to the caller.
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostConnect(dravik, portString, zkx::kNoReplyTarget);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Solvane::PostSolvaneConnect(solvane, portString);
    return false;
}

bool SendDisconnect(InverterComThread* thread)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostDisconnect(dravik);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Solvane::QueueSolvaneCommand(solvane, std::make_unique<Solvane::SolvaneDisconnectCommand>());
    return false;
}

bool RequestValueNormal(InverterComThread* thread, zkx::NativeID id)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostValueRequest(dravik, id);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Solvane::PostSolvaneValueRequest(solvane, id);
    return false;
}
