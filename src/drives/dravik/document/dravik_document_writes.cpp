// How an edit reaches the drive: parameter records, the drive's network
// name, the simulation values and the control values with their setpoints.
// Each write is queued on its own; the reply handlers answer the windows
// that wait for it.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_queue_results.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"

#include <algorithm>
#include <cmath>

namespace dravik {

namespace {

namespace names = zkx::ParameterAttributeNames;

using zkx::NativeID;

// Returned by the Send methods when the document lacks the control's parameter. Nothing has been
// queued or marked modified at that point.
constexpr zkx::ParameterError kMissingControlValue = 3;

// Tells an edit of a value from one of another attribute; parameter and Profinet name writes go
// out only for these two keys.
bool IsValueKey(std::wstring_view key)
{
    return key == zkx::kValueKey || key == names::kValue2;
}

// 0 when queued, else 4.
zkx::ParameterError WriteParameterRecord(DravikDocumentCore& document, NativeID id, int32_t mode,
                                         zkx::ListenerHandle handler, int32_t eventId)
{
    if (!document.Link().GetComThread())
        return kNotQueued;
    // Built from what the document holds now, so the edit has to be stored before this call. When
    // no record can be built, no token is drawn and nothing is posted.
    ZIV::ZivParameterRecord record;
    if (!DravikRecordBuilder(document.GetDravikParameters()).BuildZivParameterRecord(id, record))
        return kNotQueued;
    const auto accessLevel = static_cast<uint8_t>(zk::CurrentAppServices().GetAccessLevel());
    // Drawn before posting because the command carries it; the same token then links the waiting
    // handler to this write.
    const zkx::WriteToken token = document.Listeners().NextWriteToken();
    if (!ZIV::PostSetParameter(document.Link().GetComThread(), record, accessLevel, mode, token))
        return kNotQueued;
    // Registered only after the post succeeded, as a handler listed for a write that was never
    // queued would wait for an answer to nothing.
    if (handler)
        document.Listeners().AddPendingWrite(handler, eventId, id, token);
    return kQueued;
}

// Sends one control edit, where manualKey tells that the override switch itself was edited. A
// single token serves both the drive operation and the pending entry. A kQueued result can also
// mean that there was nothing to send: a setpoint value edited with the override off returns it,
// and the handler is not registered.
zkx::ParameterError WriteControlValue(DravikDocumentCore& document, NativeID id, bool manualKey,
                                      zkx::ListenerHandle handler, int32_t eventId)
{
    // Without manual override a control value is the drive's own: a change
    // of anything else than the switch itself sends nothing.
    const bool sends = manualKey || document.Values().GetBool(id, names::kManualOverride, false);
    const zkx::WriteToken token = document.Listeners().NextWriteToken();
    zkx::ParameterError result = kQueued;
    switch (id) {
    case kSetpointId:
        if (!sends)
            return kQueued;
        result = document.DravikDrive().SendSetpoint(zkx::kNoReplyTarget, token);
        break;
    case kRemoteSetpointId:
        if (!sends)
            return kQueued;
        result = document.DravikDrive().SendRemoteSetpoint(zkx::kNoReplyTarget, token);
        break;
    case kRemoteOnOffId:
        if (!sends)
            return kQueued;
        result = document.DravikDrive().SendRemoteOnOff(zkx::kNoReplyTarget, token);
        break;
    // Every edit of this id clears the overrides, whatever its key. The null panel means that the
    // writes made there register no pending entry, and the views are updated there too, so this
    // case returns at once.
    case kSwitchOffId:
        document.Drive().ClearManualOverrides(nullptr, -1);
        return kQueued;
    default:
        // Simulation values are written by id whatever the override says. The other ids share
        // WriteIoStimulation, which is not told which one was edited.
        if (zkx::NativeIdGroup(id) == ZIV::kGroupSimulationValues) {
            result = document.DravikDrive().WriteSimulationValue(id, zkx::kNoReplyTarget, token);
        } else {
            // A stimulation value goes with every edit except the switch
            // turning off, which the override mask answers.
            if (manualKey && !document.Values().GetBool(id, names::kManualOverride, false))
                return kQueued;
            result = document.DravikDrive().WriteIoStimulation(zkx::kNoReplyTarget, token);
        }
        break;
    }
    if (result == kQueued && handler)
        document.Listeners().AddPendingWrite(handler, eventId, id, token);
    // Done even when the send failed, since the switch has changed in the document either way.
    if (manualKey)
        document.GetShell().UpdateAllViews();
    return result;
}

} // namespace

// Turns a control value into a percentage of its upper limit, held within -100 to 100: 30 with a
// limit of 60 gives 50, and 150 with a limit of 100 gives 100. A limit of zero, as read when the
// attribute is absent, gives 0 instead of a division by zero.
double ControlSetpointPercent(double value, double limitHi)
{
    if (limitHi == 0.0)
        return 0.0;
    const double percent = value * 100.0 / limitHi;
    // A huge value can overflow in the multiplication, and a NaN would pass through clamp
    // unchanged. Both become 0 here, so an overflow never turns into full setpoint.
    return std::isfinite(percent) ? std::clamp(percent, -100.0, 100.0) : 0.0;
}

// Chooses the route by group, id and key, and the order of the tests counts. Parameter values come
// first because, with automatic writing off, they return kQueued even without a thread. Past the
// thread check, an edit that no branch takes also returns kQueued with nothing sent.
zkx::ParameterError DravikDocumentCore::WriteParameterValue(NativeID id, std::wstring_view key,
                                                            zkx::ListenerHandle handler, int32_t eventId)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group == zkx::kParameterGroup && IsValueKey(key)) {
        if (!IsAutoWrite())
            return kQueued;
        return WriteParameterRecord(*this, id, ZIV::kZivWriteValues, handler, eventId);
    }
    if (!Link().GetComThread())
        return kNotQueued;
    if (id == kBluetoothNameId && key == names::kUsrName)
        return WriteParameterRecord(*this, id, ZIV::kZivWriteWhole, handler, eventId);
    if (group == ZIV::kGroupStimulation || group == ZIV::kGroupSimulationValues)
        return WriteControlValue(*this, id, key == names::kManualOverride, handler, eventId);
    // This route draws no token and registers no pending write, so handler and eventId have no
    // effect on it.
    if (group == ZIV::kGroupProfinetName && IsValueKey(key))
        return ZIV::PostSetName(Link().GetComThread(), kProfinetNameId, Values().GetString(id, key, std::wstring())) ? kQueued
                                                                                                    : kNotQueued;
    return kQueued;
}

// Posts a setpoint already worked out as a percentage. When that fails, the value is marked
// modified, so the document shows it as not yet handed to the drive.
zkx::ParameterError DravikDriveOperations::QueueSetpoint(NativeID id, double setpoint, zkx::ReplyToken target,
                                                         zkx::WriteToken token)
{
    if (ZIV::PostSendSetpoint(document_.Link().GetComThread(), target, setpoint, token))
        return kQueued;
    document_.GetParameters()->SetModified(id, zkx::kValueKey);
    return kNotQueued;
}

// Draws a token of its own that the caller never sees. A caller that wants to register a pending
// write has to use the overload that takes one.
zkx::ParameterError DravikDriveOperations::SendSetpoint(zkx::ReplyToken target)
{
    return SendSetpoint(target, document_.Listeners().NextWriteToken());
}

zkx::ParameterError DravikDriveOperations::SendSetpoint(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!document_.Values().HasParameter(kSetpointId))
        return kMissingControlValue;
    // The stored value counts only when both flags are set. Otherwise 0.0 is still queued, not
    // skipped, so that an earlier setpoint does not stay in force.
    const bool started = document_.Values().GetBool(kSetpointId, names::kSpcIsStarted, false);
    const bool manual = document_.Values().GetBool(kSetpointId, names::kManualOverride, false);
    const double setpoint = started && manual
                                ? ControlSetpointPercent(document_.Values().GetDouble(kSetpointId, zkx::kValueKey, 0.0),
                                                         document_.Values().GetDouble(kSetpointId, names::kLimitHi, 0.0))
                                : 0.0;
    // The simulator gets its flags directly, ahead of the queued setpoint, and keeps them even if
    // the queueing then fails.
    if (document_.Connection().IsSimulator()) {
        GetSimulator().SetRemote(manual);
        GetSimulator().SetRun(started);
    }
    return QueueSetpoint(kSetpointId, setpoint, target, token);
}

zkx::ParameterError DravikDriveOperations::SendRemoteSetpoint(zkx::ReplyToken target)
{
    return SendRemoteSetpoint(target, document_.Listeners().NextWriteToken());
}

zkx::ParameterError DravikDriveOperations::SendRemoteSetpoint(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!document_.Values().HasParameter(kRemoteSetpointId))
        return kMissingControlValue;
    // Unlike SendSetpoint, this one looks at the override alone: there is no started flag, and the
    // simulator's flags are left as they are.
    const double setpoint = document_.Values().GetBool(kRemoteSetpointId, names::kManualOverride, false)
                                ? ControlSetpointPercent(document_.Values().GetDouble(kRemoteSetpointId, zkx::kValueKey, 0.0),
                                                         document_.Values().GetDouble(kRemoteSetpointId, names::kLimitHi, 0.0))
                                : 0.0;
    return QueueSetpoint(kRemoteSetpointId, setpoint, target, token);
}

zkx::ParameterError DravikDriveOperations::SendRemoteOnOff(zkx::ReplyToken target)
{
    return SendRemoteOnOff(target, document_.Listeners().NextWriteToken());
}

zkx::ParameterError DravikDriveOperations::SendRemoteOnOff(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!document_.Values().HasParameter(kRemoteOnOffId))
        return kMissingControlValue;
    // Both flags travel together. With the override off the stored on state is still sent, for
    // example on as 1 and manual as 0, and is not forced to off.
    const bool on = document_.Values().GetBool(kRemoteOnOffId, zkx::kValueKey, false);
    const bool manual = document_.Values().GetBool(kRemoteOnOffId, names::kManualOverride, false);
    if (document_.Connection().IsSimulator()) {
        GetSimulator().SetRemote(manual);
        GetSimulator().SetRun(on);
    }
    if (ZIV::PostRemoteOnOff(document_.Link().GetComThread(), static_cast<uint8_t>(on), static_cast<uint8_t>(manual), target,
                             token))
        return kQueued;
    document_.GetParameters()->SetModified(kRemoteOnOffId, zkx::kValueKey);
    return kNotQueued;
}

// Works in two stages: first the switches of the whole group are turned off in the document, then
// the control values are sent again so that the drive follows. The order is needed because the
// Send methods read the switches from the document.
void DravikDriveOperations::ClearManualOverrides(zkx::ListenerHandle panel, int32_t eventId)
{
    // The ids are copied into a local list first, so listeners called inside the loop cannot
    // disturb the iteration.
    std::vector<NativeID> ids;
    document_.GetDravikParameters().Groups().CollectGroupIds(ZIV::kGroupStimulation, ids);
    for (NativeID id : ids) {
        document_.GetParameters()->SetProperty(id, names::kManualOverride, false, zk::PropertySetMode::kConvertExisting,
                                               nullptr);
        // Marks the value only where the switch counts as modified; the listeners below are told
        // about every id, changed or not.
        if (document_.Values().IsPropertyModified(id, names::kManualOverride))
            document_.GetParameters()->SetModified(id, zkx::kValueKey);
        document_.Listeners().NotifyValueListeners(id);
    }
    // Without this confirmation the switches are off in the document, but nothing is sent from
    // here.
    if (document_.Editing().IsManualOverrideConfirmed()) {
        // The parameter list in the pointer type picks the two-argument overloads of the Send
        // methods. Each call draws its own token, so that each reply can be told apart, and a
        // result other than kQueued leaves no pending entry behind.
        const auto send = [&](NativeID id, zkx::ParameterError (DravikDriveOperations::*write)(zkx::ReplyToken,
                                                                                          zkx::WriteToken)) {
            const zkx::WriteToken token = document_.Listeners().NextWriteToken();
            if ((this->*write)(zkx::kNoReplyTarget, token) == kQueued && panel)
                document_.Listeners().AddPendingWrite(panel, eventId, id, token);
        };
        if (document_.Values().HasParameter(kSetpointId))
            send(kSetpointId, &DravikDriveOperations::SendSetpoint);
        // Needs no check in front: SendRemoteSetpoint and SendRemoteOnOff return
        // kMissingControlValue themselves, and send then registers nothing. An id whose override
        // was just cleared goes out with a setpoint of 0.0.
        send(kRemoteSetpointId, &DravikDriveOperations::SendRemoteSetpoint);
        send(kRemoteOnOffId, &DravikDriveOperations::SendRemoteOnOff);
        // This write belongs to no single value, so its pending entry is filed under an id of its
        // own.
        send(kStimulationPendingId, &DravikDriveOperations::WriteIoStimulation);
    }
    document_.GetShell().UpdateAllViews();
}

} // namespace dravik
