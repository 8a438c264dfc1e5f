#include "documents/com_thread_helpers.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_connect_commands.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/solvane/solvane_com_thread.h"
#include "drives/solvane/solvane_drive_support.h"
#include "model/device_port.h"

namespace {

constexpr uint32_t kHandOverTimeoutMs = 50;

bool Queue(InverterComThread& thread, std::unique_ptr<zkx::ThreadCommandProcessor> command)
{
    return static_cast<bool>(thread.QueueCommand(std::move(command), kHandOverTimeoutMs));
}

} // namespace

std::shared_ptr<InverterComThread> CreateComThread(const std::wstring& portString)
{
    if (zkx::DevicePort(portString).IsDriveSupport()) {
        if (!Solvane::IsDriveSupportAvailable())
            return nullptr;
        return std::make_shared<Solvane::SolvaneComThread>();
    }
    return ZIV::CreateDravikComThread();
}

bool SendConnect(InverterComThread* thread, const std::wstring& portString)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostConnect(dravik, portString, zkx::kNoReplyTarget);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Queue(*solvane, std::make_unique<Solvane::SolvaneConnectCommand>(portString, zkx::kNoReplyTarget));
    return false;
}

bool SendDisconnect(InverterComThread* thread)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostDisconnect(dravik);
    if (auto* solvane = dynamic_cast<Solvane::SolvaneComThread*>(thread))
        return Queue(*solvane, std::make_unique<Solvane::SolvaneDisconnectCommand>());
    return false;
}

bool RequestValueNormal(InverterComThread* thread, zkx::NativeID id)
{
    if (auto* dravik = dynamic_cast<ZIV::DravikComThread*>(thread))
        return ZIV::PostValueRequest(dravik, id);
    if (dynamic_cast<Solvane::SolvaneComThread*>(thread) != nullptr)
        return thread->RequestValue(static_cast<int32_t>(id), zkx::RequestList::Normal, kHandOverTimeoutMs);
    return false;
}
