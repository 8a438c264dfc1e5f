// The document's link to its drive and the oscilloscope records it shares
// with the communication thread.
#include "model/inverter_document_core.h"

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/inverter_com_thread.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

namespace zkx {

namespace {

constexpr int kStopTries = 100;
constexpr int kStopWaitMs = 50;
constexpr int32_t kDeviceScopeInvalidChannel = 0;
constexpr int32_t kInternalScopeInvalidChannel = 33;

// The store of a record: sized anew when one is there, else made.
std::shared_ptr<zk::ScopeRawData> SizeStore(std::shared_ptr<zk::ScopeRawData> store, uint32_t maxSamples,
                                            uint32_t channels, bool withCapture, int32_t invalidChannel)
{
    if (store)
        store->Create(maxSamples, channels, withCapture);
    else
        store = std::make_shared<zk::ScopeRawData>(maxSamples, channels, withCapture);
    store->SetInvalidID(invalidChannel);
    return store;
}

} // namespace

bool InverterDocumentCore::ConnectTo(const std::wstring& portText)
{
    if (IsConnected())
        return false;
    if (!portText.empty())
        devicePort_.Assign(portText);
    if (!HasDevicePort())
        return false;
    if (!Reconnect()) {
        Disconnect();
        return false;
    }
    shell_.SetFilePath(shell_.GetFilePath(), true);
    shell_.UpdateAllViews();
    state_ = DocumentState::kReconnecting;
    shell_.UpdateAllViews();
    return true;
}

void InverterDocumentCore::Disconnect()
{
    DestroyComThread(kStopTries, kStopWaitMs);
    devicePort_ = DevicePort();
    shell_.SetFilePath(shell_.GetFilePath(), true);
    shell_.UpdateAllViews();
}

void InverterDocumentCore::ShutDownComThread()
{
    StopDeviceScope();
    DestroyComThread(kStopTries, kStopWaitMs);
}

bool InverterDocumentCore::StopCommunication(DocumentState state)
{
    if (state_ == DocumentState::kReady)
        return false;
    StopComThread(kStopTries, kStopWaitMs);
    state_ = state;
    shell_.UpdateAllViews();
    return true;
}

bool InverterDocumentCore::Reconnect()
{
    MakeComThread();
    if (!StartComThread()) {
        DestroyComThread(kStopTries, kStopWaitMs);
        return false;
    }
    HandScopeLinksToThread();
    return StartConnect();
}

void InverterDocumentCore::HandScopeLinksToThread()
{
    InverterComThread* thread = GetComThread();
    if (!thread)
        return;
    thread->SetScopeLinks({deviceScopeSamples_, deviceScopeNotifier_, internalScopeSamples_, internalScopeNotifier_});
}

ScopeData& InverterDocumentCore::GetDeviceScope(uint32_t maxSamples, uint32_t channels)
{
    if (!deviceScope_) {
        deviceScopeSamples_ = SizeStore(std::move(deviceScopeSamples_), maxSamples, channels, HasDevicePort(),
                                        kDeviceScopeInvalidChannel);
        deviceScopeNotifier_ = std::make_shared<OscilloscopeEventNotifier>(shell_.GetReplyToken());
        HandScopeLinksToThread();
        deviceScope_ = std::make_unique<ScopeData>(*deviceScopeSamples_);
    }
    return *deviceScope_;
}

ScopeData& InverterDocumentCore::GetInternalScope(uint32_t maxSamples, uint32_t channels)
{
    if (!internalScope_) {
        internalScopeSamples_ = SizeStore(std::move(internalScopeSamples_), maxSamples, channels, HasDevicePort(),
                                          kInternalScopeInvalidChannel);
        internalScopeNotifier_ = std::make_shared<InternalOscilloscopeEventNotifier>(shell_.GetReplyToken());
        HandScopeLinksToThread();
        internalScope_ = std::make_unique<ScopeData>(*internalScopeSamples_);
        internalScope_->SetDurationTolerance(0.0);
    }
    return *internalScope_;
}

void InverterDocumentCore::StopDeviceScope()
{
    if (!HasComThread() || !deviceScope_ || deviceScope_->GetState() != ScopeData::eScopeRunning)
        return;
    // Only the stop notice could end the running state, and it is handled on
    // this thread: waiting for it here would always run into the time-out.
    Drive().DeviceScopeCommand(DriveOperations::ScopeCommand::kStop, {});
    SetDeviceScopeState(ScopeData::eScopePaused);
}

void InverterDocumentCore::SetScopeState(ScopeData* scope, ScopeData::ScopeState state, DocumentShell& shell)
{
    if (!scope || scope->GetState() == state)
        return;
    scope->SetState(state);
    shell.UpdateAllViews();
}

void InverterDocumentCore::SetDeviceScopeState(ScopeData::ScopeState state)
{
    SetScopeState(deviceScope_.get(), state, shell_);
}

void InverterDocumentCore::SetInternalScopeState(ScopeData::ScopeState state)
{
    SetScopeState(internalScope_.get(), state, shell_);
}

void InverterDocumentCore::OnScopeStarted(ScopeData* scope, int32_t result)
{
    if (result == 0) {
        SetScopeState(scope, ScopeData::eScopeRunning, shell_);
        return;
    }
    Listeners().NotifyScopeResult(result);
    SetScopeState(scope, ScopeData::eScopeWaitForMotor, shell_);
}

void InverterDocumentCore::OnScopeStopped(ScopeData* scope, int32_t result)
{
    if (!scope)
        return;
    scope->UpdatePlotPoints();
    if (scope->GetSampleCount() > 0) {
        SetScopeState(scope, ScopeData::eScopePaused, shell_);
        return;
    }
    SetScopeState(scope, ScopeData::eScopeWaitForMotor, shell_);
    Listeners().NotifyScopeResult(result);
}

void InverterDocumentCore::OnScopeNotice(int id, int32_t value)
{
    switch (id) {
    case kScopeStartResult:
        OnScopeStarted(deviceScope_.get(), value);
        break;
    case kScopeStopped:
        OnScopeStopped(deviceScope_.get(), value);
        break;
    case kInternalScopeStarted:
        OnScopeStarted(internalScope_.get(), value);
        break;
    case kInternalScopeStopped:
        OnScopeStopped(internalScope_.get(), value);
        break;
    case kScopeError:
    case kInternalScopeError:
        Listeners().NotifyScopeResult(value);
        break;
    case kScopeConnectionState:
    case kInternalScopeUpdated:
        shell_.UpdateAllViews();
        break;
    case kInternalScopeStateRead:
        Listeners().NotifyValueListeners(document_notification::kInternalScopeState);
        break;
    case kInternalScopeDataPageRead:
        Listeners().NotifyValueListeners(document_notification::kInternalScopePage);
        break;
    default:
        break;
    }
}

int32_t InverterDocumentCore::GetActiveDataSet() const
{
    const int32_t active = GetLong(kActiveDataSetId, zkx::kValueKey, 0);
    if (active > 0)
        return active;
    const int32_t selection = GetLong(kDataSetSelectionId, zkx::kValueKey, 0);
    return selection == 1 || selection == 2 ? selection : 0;
}

} // namespace zkx
