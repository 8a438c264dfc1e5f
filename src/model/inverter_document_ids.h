#pragma once

#include "model/native_id.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

class InverterDocumentCore;
class InverterParameterObjectVector;
class ParameterObject;

// The id lists a document's windows show or read, and the filter and MMI
// groups they choose from, made from the document's parameters, access
// levels and feature bits. Sorted lists are ascending by key; equal keys
// keep the vector's order. GUI thread only.
class DocumentIdLists {
public:
    explicit DocumentIdLists(InverterDocumentCore& core) : core_(core) {}
    DocumentIdLists(const DocumentIdLists&) = delete;
    DocumentIdLists& operator=(const DocumentIdLists&) = delete;

    static constexpr int32_t kAllFilterGroups = -1;
    static constexpr int32_t kDataSetsDifferent = 0xFFFFFFD; // number-check: no drive number
    static constexpr int32_t kValuesDifferent = 0xFFFFFFE;   // number-check: no drive number
    static constexpr int32_t kSortByGroupIndex = 0;
    static constexpr int32_t kSortByIndex = 1;

    // May reset the feature-info selector kFeatureInfoId it consults.
    std::vector<NativeID> GetParameterIds(int32_t filterGroup, bool showAll, int32_t sortCriteria);
    std::vector<NativeID> GetMmiIds(int32_t mmiGroup, int32_t sortCriteria) const;
    std::vector<NativeID> GetActualValueIds() const;
    std::vector<int32_t> GetFilterGroups(bool numbered) const;
    // The group selector's value table in text form.
    std::wstring GetFilterGroupTable(bool numbered, bool withoutSpecials) const;
    std::wstring GetFilterGroupName(int32_t filterGroup) const;
    static std::wstring GetFilterGroupImage(int32_t filterGroup);
    std::vector<int32_t> GetMmiGroups() const;
    std::wstring GetMmiGroupTable() const;
    std::vector<NativeID> GetSimulationIds() const;
    std::vector<NativeID> GetExtraReadIds() const;
    std::vector<NativeID> GetAllParameterIds() const;
    std::vector<NativeID> GetMotorParameterIds() const;
    std::vector<NativeID> GetLutIds() const;
    std::vector<NativeID> GetParameterFileIds() const;
    std::vector<NativeID> GetDownloadIds() const;
    std::vector<NativeID> GetDeviceInfoReadIds() const;
    std::vector<NativeID> GetIdsWithDifferentDataSets(const std::vector<NativeID>& ids, std::wstring_view key,
                                                      double relTolerance, double absTolerance) const;
    static bool IsExtraReadFilterGroup(int32_t group);
    bool HasFeatureBit(int bit) const;
    // The parameters of filter groups 31 and 63, each once.
    void AddHiddenFilterGroupIds(std::vector<NativeID>& ids) const;
    // The look-up table and the pulse map, for a writer whose level allows
    // them; a write of all data leaves them to drives that have no minimum
    // frequency.
    void AddLutAndPulseMap(std::vector<NativeID>& ids, bool allData) const;

private:
    InverterParameterObjectVector* Parameters() const;
    bool ShowsTableParameter(const ParameterObject& object);
    int32_t SortKey(const ParameterObject& object, uint32_t group, int32_t sortCriteria) const;
    bool IsMmiGroupVisible(uint32_t group) const;
    bool IsReadableAt(const ParameterObject& object, int32_t accessLevel) const;

    InverterDocumentCore& core_;
};

} // namespace zkx
