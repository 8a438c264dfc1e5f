#pragma once

// What the tests' stand-in for the main window does with a communication
// thread of either family: make one for a port string, and queue a connect,
// a disconnect or a value read on it. The family is told apart by the
// thread's class. Tests that include it link both families.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_connect_commands.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/solvane/solvane_com_thread.h"
#include "drives/solvane/solvane_commands.h"
#include "drives/solvane/solvane_post_helpers.h"
#include "model/device_port.h"
#include "model/inverter_com_thread.h"
#include "model/native_id.h"

#include <memory>
#include <string>

// A Solvane thread for a drive-support port, a Dravik thread for any other;
// none when the family's library has no free copy.
inline std::shared_ptr<InverterComThread> CreateComThread(const std::wstring& portString)
{
    if (zkx::DevicePort(portString).IsDriveSupport())
        return Solvane::CreateSolvaneComThreadIfAvailable();
    return ZIV::CreateDravikComThread();
}

// Each answers false for no thread, a thread of neither family, or a
// hand-over that timed out.
inline bool SendConnect(InverterComThread* thread, const std::wstring& portString)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostConnect(dravik, portString, zkx::kNoReplyTarget);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Solvane::PostSolvaneConnect(solvane, portString);
    return false;
}

inline bool SendDisconnect(InverterComThread* thread)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostDisconnect(dravik);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Solvane::QueueSolvaneCommand(solvane, std::make_unique<Solvane::SolvaneDisconnectCommand>());
    return false;
}

inline bool RequestValueNormal(InverterComThread* thread, zkx::NativeID id)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostValueRequest(dravik, id);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Solvane::PostSolvaneValueRequest(solvane, id);
    return false;
}
