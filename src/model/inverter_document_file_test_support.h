/*
 * Gives tests a document whose feature data and file headers they control, and turns a parameter
 * vector into a record two of which can be compared with ==. FileDocument answers the virtual
 * calls of TestDocument from its public fields and only counts the two refresh calls, so a test
 * sees how often they were asked for. RecordVector is meant to run before and after an operation,
 * and equal records then mean that no property changed.
 */
#pragma once

// A document with a family's file kinds and feature bits, set by the test,
// and a record of the whole parameter set to show that a failed save
// changed nothing.

#include "inverter_document_test_support.h"
#include "model/file_kind_magics.h"
#include "zkx/container/encoded_file_header.h"

#include <string>
#include <tuple>
#include <vector>

namespace zktest {

inline zkx::EncodedFileHeader DeviceFileHeader()
{
    return {zkx::kDeviceParameterFileMagic, "Dravik", 0xE7};
}

class FileDocument : public TestDocument {
public:
    using TestDocument::TestDocument;

    FeatureBlock featureBlock{};
    FeatureInfo featureInfo;
    int featureInfoReads = 0;
    int featureBlockComputations = 0;
    bool hasFileKinds = true;

    FeatureBlock GetFeatureBlock() const override { return featureBlock; }
    FeatureInfo GetFeatureInfo() const override { return featureInfo; }
    // Leaves featureInfo as the test set it and reports success, so the counter is the only trace
    // of a read.
    bool ReadFeatureInfo() override
    {
        ++featureInfoReads;
        return true;
    }
    bool ComputeFeatureBlock() override
    {
        ++featureBlockComputations;
        return true;
    }
    // Returning false, for hasFileKinds off or a kind not listed, leaves header untouched.
    bool MakeFileHeader(FileKind kind, zkx::EncodedFileHeader& header) const override
    {
        if (!hasFileKinds)
            return false;
        switch (kind) {
        case FileKind::kMotorParameters:
            header = {zkx::kMotorParameterFileMagic, "DravikMotorParameter", 0xC3};
            return true;
        case FileKind::kParameterUpdate:
            header = {zkx::kParameterUpdateFileMagic, "DravikParameterUpdate", 0xB5};
            return true;
        case FileKind::kScope:
            header = {zkx::kScopeFileMagic, "DravikScope", 0x5B};
            return true;
        }
        return false;
    }
};

// Every property of every object in vector order: id, key, kind, value text, state.
using VectorRecord = std::vector<std::tuple<zkx::NativeID, std::wstring, std::wstring, std::wstring, int>>;

inline VectorRecord RecordVector(const zkx::ParameterObjectVector& vector)
{
    VectorRecord record;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const zk::PropertyMap& map = vector.GetAt(i)->GetProperties();
        for (int p = 0; p < map.GetCount(); ++p) {
            const zk::PropertyMapEntry& entry = *map.GetAt(p);
            record.emplace_back(vector.GetIdAt(i), entry.key, zk::VariantValue::GetKindName(entry.value.GetKind()),
                                entry.value.ToString(), static_cast<int>(entry.state));
        }
        // An object without properties still gets one row; otherwise adding or losing an empty
        // object would not show in the record.
        if (map.IsEmpty())
            record.emplace_back(vector.GetIdAt(i), L"", L"", L"", 0);
    }
    return record;
}

} // namespace zktest
