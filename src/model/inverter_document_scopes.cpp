// The oscilloscope data sets a document shares with its communication thread.
#include "model/inverter_document_scopes.h"

#include "model/document_notification_ids.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_document_core.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

namespace zkx {

namespace {

// SizeStore passes one of these two to the record as its invalid channel id. The device's record
// and the internal one use different ids, so they must not be swapped.
constexpr int32_t kDeviceScopeInvalidChannel = 0;
constexpr int32_t kInternalScopeInvalidChannel = 33;

// The store of a record: sized anew when one is there, else made.
std::shared_ptr<zk::ScopeRawData> SizeStore(std::shared_ptr<zk::ScopeRawData> store, uint32_t maxSamples,
                                            uint32_t channels, bool withCapture, int32_t invalidChannel)
{
    // Resizing the existing object keeps its address, so others that share the pointer go on with
    // the same record.
    if (store)
        store->Create(maxSamples, channels, withCapture);
    else
        store = std::make_shared<zk::ScopeRawData>(maxSamples, channels, withCapture);
    // Set after both branches, so a resized record and a new one carry the same invalid id.
    store->SetInvalidID(invalidChannel);
    return store;
}

} // namespace

DocumentScopes::DocumentScopes(InverterDocumentCore& core) : core_(core) {}

DocumentScopes::~DocumentScopes() = default;

// Hands over all four pointers each time, null ones included for a scope not made yet, so the call
// made for the second scope passes the first one's links again. Without a thread nothing is
// remembered, and a thread that comes later needs another call.
void DocumentScopes::HandScopeLinksToThread()
{
    InverterComThread* thread = core_.Link().GetComThread();
    if (!thread)
        return;
    thread->SetScopeLinks({deviceScopeSamples_, deviceScopeNotifier_, internalScopeSamples_, internalScopeNotifier_});
}

// The order matters: the store comes first because the data set is built on it, and the notifier
// must exist before the links are handed over.
ScopeData& DocumentScopes::GetDeviceScope(uint32_t maxSamples, uint32_t channels)
{
    if (!deviceScope_) {
        // Whether the record has a capture part is settled here by the connection at first use; a
        // later change of the connection does not alter it.
        deviceScopeSamples_ = SizeStore(std::move(deviceScopeSamples_), maxSamples, channels, core_.Connection().HasDevicePort(),
                                        kDeviceScopeInvalidChannel);
        deviceScopeNotifier_ = std::make_shared<OscilloscopeEventNotifier>(core_.GetShell().GetReplyToken());
        HandScopeLinksToThread();
        deviceScope_ = std::make_unique<ScopeData>(*deviceScopeSamples_);
    }
    return *deviceScope_;
}

ScopeData& DocumentScopes::GetInternalScope(uint32_t maxSamples, uint32_t channels)
{
    if (!internalScope_) {
        internalScopeSamples_ = SizeStore(std::move(internalScopeSamples_), maxSamples, channels,
                                          core_.Connection().HasDevicePort(), kInternalScopeInvalidChannel);
        internalScopeNotifier_ = std::make_shared<InternalOscilloscopeEventNotifier>(core_.GetShell().GetReplyToken());
        HandScopeLinksToThread();
        internalScope_ = std::make_unique<ScopeData>(*internalScopeSamples_);
        // Only the internal scope gets a tolerance of zero; the device scope keeps the one
        // ScopeData starts with.
        internalScope_->SetDurationTolerance(0.0);
    }
    return *internalScope_;
}

void DocumentScopes::SetScopeState(ScopeData* scope, ScopeData::ScopeState state)
{
    // A scope not made yet is passed as null and ignored. An unchanged state returns early, which
    // spares a refresh of all views.
    if (!scope || scope->GetState() == state)
        return;
    scope->SetState(state);
    core_.GetShell().UpdateAllViews();
}

void DocumentScopes::SetDeviceScopeState(ScopeData::ScopeState state)
{
    SetScopeState(deviceScope_.get(), state);
}

void DocumentScopes::SetInternalScopeState(ScopeData::ScopeState state)
{
    SetScopeState(internalScope_.get(), state);
}

// A result of 0 means the scope runs. With any other result the listeners hear of it even when the
// scope was never made, since only the state change needs the scope.
void DocumentScopes::OnScopeStarted(ScopeData* scope, int32_t result)
{
    if (result == 0) {
        SetScopeState(scope, ScopeData::eScopeRunning);
        return;
    }
    core_.Listeners().NotifyScopeResult(result);
    SetScopeState(scope, ScopeData::eScopeWaitForMotor);
}

// Samples decide the outcome, not the result: with at least one sample the scope pauses and the
// result is dropped. With none it waits for the motor and the listeners get the result, even a 0.
void DocumentScopes::OnScopeStopped(ScopeData* scope, int32_t result)
{
    if (!scope)
        return;
    // Comes before the state change, because that refreshes the views and they should find the new
    // points.
    scope->UpdatePlotPoints();
    if (scope->GetSampleCount() > 0) {
        SetScopeState(scope, ScopeData::eScopePaused);
        return;
    }
    SetScopeState(scope, ScopeData::eScopeWaitForMotor);
    core_.Listeners().NotifyScopeResult(result);
}

// Both scopes share the same start and stop handlers. The value counts only for start, stop and
// error notices; the others merely pass on that something changed, and an unknown id is ignored.
void DocumentScopes::OnScopeNotice(int id, int32_t value)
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
        core_.Listeners().NotifyScopeResult(value);
        break;
    case kScopeConnectionState:
    case kInternalScopeUpdated:
        core_.GetShell().UpdateAllViews();
        break;
    case kInternalScopeStateRead:
        core_.Listeners().NotifyValueListeners(document_notification::kInternalScopeState);
        break;
    case kInternalScopeDataPageRead:
        core_.Listeners().NotifyValueListeners(document_notification::kInternalScopePage);
        break;
    default:
        break;
    }
}

} // namespace zkx
