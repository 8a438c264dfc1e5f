#pragma once

#include "model/family_features.h"

#include <cstdint>
#include <optional>

namespace dravik {

class DravikDocumentCore;

// What a Dravik document adds to the document: the feature bits, feature
// info and table maps the connection reported or a file holds, whether it
// is a drive's document, the Dravik file headers and the level a file
// document's saves require. Edits go to the document's writes and rules.
// Owned by the document; GUI thread only.
class DravikFamilyFeatures : public zkx::FamilyFeatures {
public:
    // Every table starts readable and writable until a connection tells.
    explicit DravikFamilyFeatures(DravikDocumentCore& document);

    // A drive's document, as against the download, motor and oscilloscope
    // file documents: it opens a port, a parameter file or the simulator's.
    bool IsDeviceDocument() const override { return deviceDocument_; }
    void SetDeviceDocument(bool device) { deviceDocument_ = device; }
    bool GetFeaturesChanged() const override { return featuresChanged_; }
    void SetFeaturesChanged(bool changed) override { featuresChanged_ = changed; }
    zkx::FeatureBlock GetFeatureBlock() const override { return featureBlock_; }
    void SetFeatureBlock(const zkx::FeatureBlock& block) { featureBlock_ = block; }
    // The info the last read file carried (see ReadFeatureInfo).
    zkx::FeatureInfo GetFeatureInfo() const override { return featureInfo_; }
    zkx::TableAccessMaps GetTableAccessMaps() const override { return tableAccessMaps_; }
    void SetTableAccessMaps(const zkx::TableAccessMaps& maps) { tableAccessMaps_ = maps; }
    // From kFeatureInfoId; a text with another character than "0" or "1" keeps
    // the info held.
    bool ReadFeatureInfo() override;
    // Feature bits of a document whose bits did not come from a connection:
    // the 512-character text of kFeatureTextId, else derived from the device type
    // and the firmware version.
    bool ComputeFeatureBlock() override;
    bool MakeFileHeader(zkx::DocumentFileKind kind, zkx::EncodedFileHeader& header) const override;
    // A file document fixes the level its saves require; without one the
    // current access level is required, as for any document.
    int32_t GetRequiredWriteLevel() const override;
    void SetRequiredWriteLevel(std::optional<int32_t> level) { requiredWriteLevel_ = level; }
    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId) override;
    void UpdateDependentParameters(zkx::NativeID id) override;
    // The options the windows read of the feature bits: the PROFINET name
    // and the EtherCAT file.
    void SetFeatureOptions();

private:
    DravikDocumentCore& Document() const { return document_; }

    DravikDocumentCore& document_;
    zkx::TableAccessMaps tableAccessMaps_;
    zkx::FeatureInfo featureInfo_;
    zkx::FeatureBlock featureBlock_{};
    bool featuresChanged_ = false;
    bool deviceDocument_ = false;
    std::optional<int32_t> requiredWriteLevel_;
};

} // namespace dravik
