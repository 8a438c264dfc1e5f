// How an edit reaches the drive: parameter records, the drive's network
// name, the simulation values and the control values with their setpoints.
// Each write is queued on its own; the reply handlers answer the windows
// that wait for it.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_queue_results.h"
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

constexpr zkx::ParameterError kMissingControlValue = 3;

bool IsValueKey(std::wstring_view key)
{
    return key == zkx::kValueKey || key == names::kValue2;
}

} // namespace

double ControlSetpointPercent(double value, double limitHi)
{
    if (limitHi == 0.0)
        return 0.0;
    const double percent = value * 100.0 / limitHi;
    return std::isfinite(percent) ? std::clamp(percent, -100.0, 100.0) : 0.0;
}

zkx::ParameterError DravikDocumentCore::WriteParameterRecord(NativeID id, int32_t mode, zkx::ListenerHandle handler,
                                                             int32_t eventId)
{
    if (!thread_)
        return kNotQueued;
    ZIV::ZivParameterRecord record;
    if (!GetDravikParameters().BuildZivParameterRecord(id, record))
        return kNotQueued;
    const auto accessLevel = static_cast<uint8_t>(zk::CurrentAppServices().GetAccessLevel());
    const zkx::WriteToken token = Listeners().NextWriteToken();
    if (!ZIV::PostSetParameter(thread_.get(), record, accessLevel, mode, token))
        return kNotQueued;
    if (handler)
        Listeners().AddPendingWrite(handler, eventId, id, token);
    return kQueued;
}

zkx::ParameterError DravikDocumentCore::WriteParameterValue(NativeID id, std::wstring_view key,
                                                            zkx::ListenerHandle handler, int32_t eventId)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group == zkx::kParameterGroup && IsValueKey(key)) {
        if (!IsAutoWrite())
            return kQueued;
        return WriteParameterRecord(id, ZIV::kZivWriteValues, handler, eventId);
    }
    if (!thread_)
        return kNotQueued;
    if (id == kBluetoothNameId && key == names::kUsrName)
        return WriteParameterRecord(id, ZIV::kZivWriteWhole, handler, eventId);
    if (group == ZIV::kGroupStimulation || group == ZIV::kGroupSimulationValues)
        return WriteControlValue(id, key == names::kManualOverride, handler, eventId);
    if (group == ZIV::kGroupProfinetName && IsValueKey(key))
        return ZIV::PostSetName(thread_.get(), kProfinetNameId, GetString(id, key, std::wstring())) ? kQueued
                                                                                                    : kNotQueued;
    return kQueued;
}

zkx::ParameterError DravikDocumentCore::WriteControlValue(NativeID id, bool manualKey, zkx::ListenerHandle handler,
                                                          int32_t eventId)
{
    // Without manual override a control value is the drive's own: a change
    // of anything else than the switch itself sends nothing.
    const bool sends = manualKey || GetBool(id, names::kManualOverride, false);
    const zkx::WriteToken token = Listeners().NextWriteToken();
    zkx::ParameterError result = kQueued;
    switch (id) {
    case kSetpointId:
        if (!sends)
            return kQueued;
        result = SendSetpoint(zkx::kNoReplyTarget, token);
        break;
    case kRemoteSetpointId:
        if (!sends)
            return kQueued;
        result = SendRemoteSetpoint(zkx::kNoReplyTarget, token);
        break;
    case kRemoteOnOffId:
        if (!sends)
            return kQueued;
        result = SendRemoteOnOff(zkx::kNoReplyTarget, token);
        break;
    case kSwitchOffId:
        ClearManualOverrides(nullptr, -1);
        return kQueued;
    default:
        if (zkx::NativeIdGroup(id) == ZIV::kGroupSimulationValues) {
            result = WriteSimulationValue(id, zkx::kNoReplyTarget, token);
        } else {
            // A stimulation value goes with every edit except the switch
            // turning off, which the override mask answers.
            if (manualKey && !GetBool(id, names::kManualOverride, false))
                return kQueued;
            result = WriteIoStimulation(zkx::kNoReplyTarget, token);
        }
        break;
    }
    if (result == kQueued && handler)
        Listeners().AddPendingWrite(handler, eventId, id, token);
    if (manualKey)
        GetShell().UpdateAllViews();
    return result;
}

zkx::ParameterError DravikDocumentCore::QueueSetpoint(NativeID id, double setpoint, zkx::ReplyToken target,
                                                      zkx::WriteToken token)
{
    if (ZIV::PostSendSetpoint(thread_.get(), target, setpoint, token))
        return kQueued;
    GetParameters()->SetModified(id, zkx::kValueKey);
    return kNotQueued;
}

zkx::ParameterError DravikDocumentCore::SendSetpoint(zkx::ReplyToken target)
{
    return SendSetpoint(target, Listeners().NextWriteToken());
}

zkx::ParameterError DravikDocumentCore::SendSetpoint(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!HasParameter(kSetpointId))
        return kMissingControlValue;
    const bool started = GetBool(kSetpointId, names::kSpcIsStarted, false);
    const bool manual = GetBool(kSetpointId, names::kManualOverride, false);
    const double setpoint = started && manual ? ControlSetpointPercent(GetDouble(kSetpointId, zkx::kValueKey, 0.0),
                                                                       GetDouble(kSetpointId, names::kLimitHi, 0.0))
                                              : 0.0;
    if (IsSimulator()) {
        GetSimulator().SetRemote(manual);
        GetSimulator().SetRun(started);
    }
    return QueueSetpoint(kSetpointId, setpoint, target, token);
}

zkx::ParameterError DravikDocumentCore::SendRemoteSetpoint(zkx::ReplyToken target)
{
    return SendRemoteSetpoint(target, Listeners().NextWriteToken());
}

zkx::ParameterError DravikDocumentCore::SendRemoteSetpoint(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!HasParameter(kRemoteSetpointId))
        return kMissingControlValue;
    const double setpoint = GetBool(kRemoteSetpointId, names::kManualOverride, false)
                                ? ControlSetpointPercent(GetDouble(kRemoteSetpointId, zkx::kValueKey, 0.0),
                                                         GetDouble(kRemoteSetpointId, names::kLimitHi, 0.0))
                                : 0.0;
    return QueueSetpoint(kRemoteSetpointId, setpoint, target, token);
}

zkx::ParameterError DravikDocumentCore::SendRemoteOnOff(zkx::ReplyToken target)
{
    return SendRemoteOnOff(target, Listeners().NextWriteToken());
}

zkx::ParameterError DravikDocumentCore::SendRemoteOnOff(zkx::ReplyToken target, zkx::WriteToken token)
{
    if (!HasParameter(kRemoteOnOffId))
        return kMissingControlValue;
    const bool on = GetBool(kRemoteOnOffId, zkx::kValueKey, false);
    const bool manual = GetBool(kRemoteOnOffId, names::kManualOverride, false);
    if (IsSimulator()) {
        GetSimulator().SetRemote(manual);
        GetSimulator().SetRun(on);
    }
    if (ZIV::PostRemoteOnOff(thread_.get(), static_cast<uint8_t>(on), static_cast<uint8_t>(manual), target, token))
        return kQueued;
    GetParameters()->SetModified(kRemoteOnOffId, zkx::kValueKey);
    return kNotQueued;
}

void DravikDocumentCore::ClearManualOverrides(zkx::ListenerHandle panel, int32_t eventId)
{
    std::vector<NativeID> ids;
    GetDravikParameters().CollectGroupIds(ZIV::kGroupStimulation, ids);
    for (NativeID id : ids) {
        GetParameters()->SetProperty(id, names::kManualOverride, false, zk::PropertySetMode::kConvertExisting, nullptr);
        if (IsPropertyModified(id, names::kManualOverride))
            GetParameters()->SetModified(id, zkx::kValueKey);
        Listeners().NotifyValueListeners(id);
    }
    if (Editing().IsManualOverrideConfirmed()) {
        const auto send = [&](NativeID id, zkx::ParameterError (DravikDocumentCore::*write)(zkx::ReplyToken,
                                                                                          zkx::WriteToken)) {
            const zkx::WriteToken token = Listeners().NextWriteToken();
            if ((this->*write)(zkx::kNoReplyTarget, token) == kQueued && panel)
                Listeners().AddPendingWrite(panel, eventId, id, token);
        };
        if (HasParameter(kSetpointId))
            send(kSetpointId, &DravikDocumentCore::SendSetpoint);
        send(kRemoteSetpointId, &DravikDocumentCore::SendRemoteSetpoint);
        send(kRemoteOnOffId, &DravikDocumentCore::SendRemoteOnOff);
        send(kStimulationPendingId, &DravikDocumentCore::WriteIoStimulation);
    }
    GetShell().UpdateAllViews();
}

} // namespace dravik
