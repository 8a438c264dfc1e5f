#pragma once

#include "zkx/scope/scope_data.h"

#include <cstdint>
#include <memory>

namespace zk {
class ScopeRawData;
}

namespace zkx {

class InverterDocumentCore;
class InverterScopeEventNotifier;
class InverterInternalScopeEventNotifier;

// A document's two oscilloscope data sets, the device's and the internal
// one, their states and the notices of the thread that fills them. The
// stores and notifiers are shared with the thread, which may outlive the
// document. GUI thread only.
class DocumentScopes {
public:
    explicit DocumentScopes(InverterDocumentCore& core);
    DocumentScopes(const DocumentScopes&) = delete;
    DocumentScopes& operator=(const DocumentScopes&) = delete;
    ~DocumentScopes();

    // Made on first use; later sizes are ignored.
    ScopeData& GetDeviceScope(uint32_t maxSamples, uint32_t channels);
    ScopeData& GetInternalScope(uint32_t maxSamples, uint32_t channels);
    ScopeData* FindDeviceScope() const { return deviceScope_.get(); }
    ScopeData* FindInternalScope() const { return internalScope_.get(); }
    void SetDeviceScopeState(ScopeData::ScopeState state);
    void SetInternalScopeState(ScopeData::ScopeState state);
    // A notifier's event: its id (6050 to 6053, 6055 to 6060) and integer.
    void OnScopeNotice(int id, int32_t value);
    // The document's thread, when it has one, learns of the stores.
    void HandScopeLinksToThread();

private:
    void OnScopeStarted(ScopeData* scope, int32_t result);
    void OnScopeStopped(ScopeData* scope, int32_t result);
    void SetScopeState(ScopeData* scope, ScopeData::ScopeState state);

    InverterDocumentCore& core_;
    // Each data set is declared after its store.
    std::shared_ptr<zk::ScopeRawData> deviceScopeSamples_;
    std::shared_ptr<InverterScopeEventNotifier> deviceScopeNotifier_;
    std::unique_ptr<ScopeData> deviceScope_;
    std::shared_ptr<zk::ScopeRawData> internalScopeSamples_;
    std::shared_ptr<InverterInternalScopeEventNotifier> internalScopeNotifier_;
    std::unique_ptr<ScopeData> internalScope_;
};

} // namespace zkx
