/*
 * Turns a queued command into one line of text by trying dynamic casts in turn and formatting the
 * arguments of the first type that matches. A type without a branch, such as the disconnect, comes
 * out as "other".
 */
#include "drives/solvane/commands/solvane_commands.h"

#include <cstdio>

namespace Solvane {

std::string DescribeSolvaneCommand(const zkx::ThreadCommandProcessor& command)
{
    // The set-parameter line is the longest at 35 characters, so 64 leaves room to spare.
    char line[64];
    // A self-commissioning start derives from this type, so it prints as set-parameter too.
    if (const auto* set = dynamic_cast<const SolvaneSetParameterCommand*>(&command)) {
        std::snprintf(line, sizeof line, "set-parameter 0x%08X raw=0x%04X", static_cast<unsigned>(set->GetId()),
                      static_cast<unsigned>(set->GetRaw()));
        return line;
    }
    if (const auto* setpoint = dynamic_cast<const SolvaneSendSetpointCommand*>(&command)) {
        std::snprintf(line, sizeof line, "setpoint %.17g", setpoint->GetSetpoint());
        return line;
    }
    if (const auto* remote = dynamic_cast<const SolvaneSendRemoteOnOffCommand*>(&command))
        return remote->IsOn() ? "remote on" : "remote off";
    if (const auto* scope = dynamic_cast<const SolvaneOscilloscopeCommand*>(&command))
        return scope->GetMode() == SolvaneOscilloscopeCommand::kStart ? "scope start" : "scope stop";
    if (dynamic_cast<const SolvaneConnectCommand*>(&command))
        return "connect";
    if (dynamic_cast<const SolvaneResetDriveCommand*>(&command))
        return "reset-drive";
    return "other";
}

} // namespace Solvane
