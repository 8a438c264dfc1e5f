#pragma once

#include "model/family_features.h"

namespace Solvane {

class SolvaneDocumentCore;

// What a Solvane document adds to the document: whether it is a drive's
// document, and the document's writes and rules for an edited value. The
// drive reports no feature bits and keeps no file of the shared kinds.
// Owned by the document; GUI thread only.
class SolvaneFamilyFeatures : public zkx::FamilyFeatures {
public:
    explicit SolvaneFamilyFeatures(SolvaneDocumentCore& document) : document_(document) {}

    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId) override;
    void UpdateDependentParameters(zkx::NativeID id) override;

    // A drive's document, as against a tool's copy of one.
    bool IsDeviceDocument() const override { return deviceDocument_; }
    void SetDeviceDocument(bool device) { deviceDocument_ = device; }

private:
    SolvaneDocumentCore& document_;
    bool deviceDocument_ = false;
};

} // namespace Solvane
