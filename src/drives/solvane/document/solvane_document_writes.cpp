// How a Solvane document changes something on its drive: an edited
// parameter, the PC's setpoint and run command under manual override, the
// self-commissioning and the device oscilloscope. Each hands one command to
// the thread and answers at once; the drive's answer comes as a reply.

#include "drives/solvane/document/solvane_document_writes.h"

#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_raw_values.h"
#include "drives/solvane/document/solvane_speed_scale.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "zk/app/software_errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Solvane {

namespace {

namespace names = zkx::ParameterAttributeNames;
using zkx::NativeID;

// These numbers match the error list in the header. A result of kDone also covers cases where
// nothing was sent, so it does not prove that a command was queued.
constexpr zkx::ParameterError kDone = 0;
constexpr zkx::ParameterError kInvalidValue = 1;
constexpr zkx::ParameterError kUnknownParameter = 3;
constexpr zkx::ParameterError kThreadError = 4;
constexpr uint16_t kStartSelfCommissioning = 1;

} // namespace

// Divides the displayed setpoint by the speed scale and rounds to the nearest whole number, halves
// upward: 12.5 at a scale of 0.5 gives 25, and a quotient of -2.5 gives -2. On false, speed keeps
// what the caller had in it.
bool SolvaneSetpointToSpeed(double setpoint, double scale, int32_t& speed)
{
    const double quotient = setpoint / scale;
    // A scale of zero ends here, since 5 / 0 is infinite and 0 / 0 is NaN.
    if (!std::isfinite(quotient))
        return false;
    const double rounded = std::floor(quotient + 0.5);
    // Held within 32 bits before the conversion, which is undefined beyond.
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // A quotient of 3e9 is sent as 2147483647 rather than refused. Both limits are exact as
    // doubles, so the clamped result fits the conversion.
    speed = static_cast<int32_t>(std::clamp(rounded, kLowest, kHighest));
    return true;
}

// Sorts an edit by its id. A parameter's value is sent as a raw word, the switch-off id releases
// manual control, and a control value goes to WriteControlValue. Anything else reports kDone with
// nothing sent, though without a thread it reports kThreadError first.
zkx::ParameterError SolvaneDocumentWrites::WriteParameterValue(NativeID id, std::wstring_view key,
                                                               zkx::ListenerHandle handler, int32_t eventId)
{
    if (zkx::NativeIdGroup(id) == zkx::kParameterGroup && key == zkx::kValueKey) {
        // This comes before the thread check, so with automatic writing off an edit made without a
        // connection is no error.
        if (!document_.IsAutoWrite())
            return kDone;
        if (!document_.Link().GetComThread())
            return kThreadError;
        // The command carries the request id, while the waiting window is registered under the id
        // that was edited. The token is what the two have in common.
        const NativeID requestId = GetSolvaneRequestId(id);
        uint16_t raw = 0;
        // A value the drive cannot take stays modified, and nothing is sent.
        if (!SolvaneRawValues(document_.GetSolvaneParameters()).GetRawValue(requestId, raw))
            return kInvalidValue;
        const zkx::WriteToken token = document_.Listeners().NextWriteToken();
        if (!PostSolvaneSetParameter(document_.Link().GetComThread(), requestId, raw, zkx::kNoReplyTarget, token))
            return kThreadError;
        // The window is registered after the queue has taken the command, so a refused write
        // leaves nobody waiting for a reply.
        if (handler)
            document_.Listeners().AddPendingWrite(handler, eventId, id, token);
        return kDone;
    }
    if (!document_.Link().GetComThread())
        return kThreadError;
    // The null listener and the -1 mean that no window waits for the stop command this may send.
    if (id == kSwitchOffId) {
        document_.Drive().ClearManualOverrides(nullptr, -1);
        return kDone;
    }
    if (zkx::NativeIdGroup(id) == zkx::kControlGroup)
        return WriteControlValue(id, key, handler, eventId);
    return kDone;
}

// Sends a control value that the PC has taken over, or reacts to a change of the override flag
// itself.
zkx::ParameterError SolvaneDocumentWrites::WriteControlValue(NativeID id, std::wstring_view key,
                                                             zkx::ListenerHandle handler, int32_t eventId)
{
    const bool overrideKey = key == names::kManualOverride;
    // Without the override, an edited value stays in the document. An edit of the flag passes in
    // either state, because the send methods test the flag again.
    if (!overrideKey && !document_.Values().GetBool(id, names::kManualOverride, false))
        return kDone;
    // Drawn before sending, because the command and the pending entry must carry the same token.
    const zkx::WriteToken token = document_.Listeners().NextWriteToken();
    const zkx::ParameterError result = SendControlValue(id, token);
    if (result == kDone && handler)
        document_.Listeners().AddPendingWrite(handler, eventId, id, token);
    // The views are refreshed even when the send failed, since the flag in the document has
    // changed either way.
    if (overrideKey)
        document_.GetShell().UpdateAllViews();
    return result;
}

zkx::ParameterError SolvaneDocumentWrites::SendControlValue(NativeID id, zkx::WriteToken token)
{
    switch (id) {
    case kRemoteSetpointId:
        return document_.SolvaneDrive().SendPcSetpoint(zkx::kNoReplyTarget, token);
    case kRemoteOnOffId:
        return document_.SolvaneDrive().SendRemoteOnOff(zkx::kNoReplyTarget, token);
    default:
        return document_.Drive().WriteIoStimulation(zkx::kNoReplyTarget);
    }
}

// Draws a token of its own, for a caller that has no waiting window to register under it.
zkx::ParameterError SolvaneDriveOperations::SendPcSetpoint(zkx::ReplyToken target)
{
    return SendPcSetpoint(target, document_.Listeners().NextWriteToken());
}

// Sends the stored setpoint as a drive speed. A missing parameter is an error, but a setpoint
// without the override is simply left alone and reported as done.
zkx::ParameterError SolvaneDriveOperations::SendPcSetpoint(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!document_.GetSolvaneParameters().Contains(kRemoteSetpointId))
        return kUnknownParameter;
    if (!document_.Values().GetBool(kRemoteSetpointId, names::kManualOverride, false))
        return kDone;
    int32_t speed = 0;
    // A setpoint with no stored value reads as 0.0 and is sent as speed 0, provided the scale is
    // not zero.
    if (!SolvaneSetpointToSpeed(document_.Values().GetDouble(kRemoteSetpointId, zkx::kValueKey, 0.0),
                                SolvaneSpeedScale(document_.GetSolvaneParameters()).GetSpeedScale(), speed))
        return kInvalidValue;
    if (!PostSolvaneSetpoint(document_.Link().GetComThread(), speed, target, token)) {
        // The value stays marked as modified, so the document still shows it as not handed over.
        document_.GetSolvaneParameters().SetModified(kRemoteSetpointId, zkx::kValueKey);
        return kThreadError;
    }
    return kDone;
}

zkx::ParameterError SolvaneDriveOperations::SendRemoteOnOff(zkx::ReplyToken target)
{
    return SendRemoteOnOff(target, document_.Listeners().NextWriteToken());
}

// Sends the stored run command, on or off, while the override is set. SendRemoteOff differs in
// that it ignores the stored value.
zkx::ParameterError SolvaneDriveOperations::SendRemoteOnOff(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!document_.GetSolvaneParameters().Contains(kRemoteOnOffId))
        return kUnknownParameter;
    const bool on = document_.Values().GetBool(kRemoteOnOffId, zkx::kValueKey, false);
    if (!document_.Values().GetBool(kRemoteOnOffId, names::kManualOverride, false))
        return kDone;
    if (!PostSolvaneRemoteOnOff(document_.Link().GetComThread(), on, target, token)) {
        document_.GetSolvaneParameters().SetModified(kRemoteOnOffId, zkx::kValueKey);
        return kThreadError;
    }
    // A drive switched on runs at the PC's setpoint, a write of its own.
    if (on)
        SendPcSetpoint(target);
    return kDone;
}

zkx::ParameterError SolvaneDriveOperations::SendRemoteOff(zkx::ReplyToken target)
{
    return SendRemoteOff(target, document_.Listeners().NextWriteToken());
}

// Stops the drive whatever the stored run command says, and leaves that stored value unchanged. It
// still needs the override flag to be set.
zkx::ParameterError SolvaneDriveOperations::SendRemoteOff(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!document_.GetSolvaneParameters().Contains(kRemoteOnOffId))
        return kUnknownParameter;
    if (!document_.Values().GetBool(kRemoteOnOffId, names::kManualOverride, false))
        return kDone;
    if (!PostSolvaneRemoteOnOff(document_.Link().GetComThread(), false, target, token)) {
        document_.GetSolvaneParameters().SetModified(kRemoteOnOffId, zkx::kValueKey);
        return kThreadError;
    }
    return kDone;
}

// Gives control back to the drive: a stop command first, then every control value's override flag
// is cleared and its listeners are told.
void SolvaneDriveOperations::ClearManualOverrides(zkx::ListenerHandle panel, int32_t eventId)
{
    std::vector<NativeID> ids;
    document_.GetSolvaneParameters().Groups().CollectGroupIds(zkx::kControlGroup, ids);
    // The drive is stopped only when the user had taken control of it.
    if (document_.Editing().IsManualOverrideConfirmed() && document_.GetSolvaneParameters().Contains(kRemoteOnOffId)) {
        const zkx::WriteToken token = document_.Listeners().NextWriteToken();
        // The stop must precede the loop below. SendRemoteOff sends nothing once the override flag
        // is cleared, so in the reverse order the drive would receive no stop.
        if (SendRemoteOff(zkx::kNoReplyTarget, token) == kDone && panel)
            document_.Listeners().AddPendingWrite(panel, eventId, kRemoteOnOffId, token);
    }
    for (const NativeID id : ids) {
        document_.GetSolvaneParameters().SetProperty(id, names::kManualOverride, false,
                                                     zk::PropertySetMode::kConvertExisting, nullptr);
        // The value goes to the drive again once control is taken again.
        if (document_.GetSolvaneParameters().IsPropertyModified(id, names::kManualOverride))
            document_.GetSolvaneParameters().SetModified(id, zkx::kValueKey);
        document_.Listeners().NotifyValueListeners(id);
    }
    document_.GetShell().UpdateAllViews();
}

// Self-commissioning is started by writing 1 to a parameter whose id depends on the variant. The
// result tells whether the queue took the command, not whether the drive began.
bool SolvaneDriveOperations::StartSelfCommissioning(zkx::ReplyToken target)
{
    // Until the variant is known there is no parameter to write.
    if (!document_.Templates().GetTemplates())
        return false;
    const NativeID id = document_.Variant().IsEVariant() ? kESelfCommissioningId : kStandardSelfCommissioningId;
    return PostSolvaneStartSelfCommissioning(document_.Link().GetComThread(), id, kStartSelfCommissioning, target);
}

// Start and stop go to the thread, while waiting for the motor is just a state of the display. The
// switch runs on the plain number so that 0 can have a case of its own.
zkx::ParameterError SolvaneDriveOperations::DeviceScopeCommand(ScopeCommand command, const ScopeSettings& settings)
{
    switch (static_cast<int32_t>(command)) {
    case 0:
        return kDone;
    case static_cast<int32_t>(ScopeCommand::kStart): {
        // The first two settings pass as numbers; the other three are flags, where any value but 0
        // means true.
        const SolvaneScopeSettings scope{settings[0], settings[1], settings[2] != 0, settings[3] != 0,
                                         settings[4] != 0};
        if (!PostSolvaneStartDeviceScope(document_.Link().GetComThread(), scope))
            return kThreadError;
        // Set after the queue has accepted the start, so a refused start leaves the shown state as
        // it was.
        document_.Scopes().SetDeviceScopeState(zkx::ScopeData::eScopeWaitForTrigger);
        return kDone;
    }
    case static_cast<int32_t>(ScopeCommand::kStop):
        return PostSolvaneStopDeviceScope(document_.Link().GetComThread()) ? kDone : kThreadError;
    case static_cast<int32_t>(ScopeCommand::kWaitForMotor):
        document_.Scopes().SetDeviceScopeState(zkx::ScopeData::eScopeWaitForMotor);
        return kDone;
    default:
        zk::ReportUnexpectedCase(static_cast<int32_t>(command), __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return kDone;
    }
}

} // namespace Solvane
