#pragma once

#include "model/document_files.h"
#include "model/document_shell.h"
#include "model/native_id.h"
#include "model/parameter_error.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace zkx {

// 64 bytes of feature bits: bit n is bit n % 8 of byte n / 8.
using FeatureBlock = std::array<uint8_t, 64>;
// A number and one bit per parameter of the table range.
struct FeatureInfo {
    uint32_t number = 0;
    std::bitset<200> bits;
};
using TableAccessMaps = std::array<std::bitset<200>, 4>;

// What a family adds to a document: the drive's feature bits and table
// maps, its file headers, the level a save requires, and how an edited
// value reaches the drive and what depends on it. A family's core owns its
// own and hands it to the document when it is made; the bodies here are
// the answers of a document without a family.
class FamilyFeatures {
public:
    FamilyFeatures() = default;
    FamilyFeatures(const FamilyFeatures&) = delete;
    FamilyFeatures& operator=(const FamilyFeatures&) = delete;
    virtual ~FamilyFeatures() = default;

    // A drive's document, as against a file or a tool's copy of one.
    virtual bool IsDeviceDocument() const { return false; }
    virtual bool GetFeaturesChanged() const { return false; }
    virtual void SetFeaturesChanged(bool) {}
    virtual FeatureBlock GetFeatureBlock() const { return {}; }
    virtual FeatureInfo GetFeatureInfo() const { return {}; }
    virtual TableAccessMaps GetTableAccessMaps() const { return {}; }
    // Rebuilds the feature info from kFeatureInfoId of a read file; false when the
    // text is no feature info and the old one stays.
    virtual bool ReadFeatureInfo() { return true; }
    // Fills the feature block of a document that was read, not connected;
    // false when none could be made.
    virtual bool ComputeFeatureBlock() { return true; }
    // False when the family keeps no file of that kind.
    virtual bool MakeFileHeader(DocumentFileKind, EncodedFileHeader&) const { return false; }
    // The current access level, unless the family fixes another.
    virtual int32_t GetRequiredWriteLevel() const;
    // Sends one changed property; registers the handler as pending when
    // queued. Without a drive there is nothing to send.
    virtual ParameterError WriteParameterValue(NativeID, std::wstring_view, ListenerHandle, int32_t) { return 0; }
    // Recomputes what depends on a changed value.
    virtual void UpdateDependentParameters(NativeID) {}
};

} // namespace zkx
