#pragma once

#include "model/native_id.h"

#include <cstdint>
#include <vector>

namespace zkx {

class ParameterObjectVector;

// What a parameter vector holds by group (the group of an id), and the ids
// it lists in the parameter lists' order.
class ParameterGroups {
public:
    explicit ParameterGroups(const ParameterObjectVector& vector) : vector_(vector) {}

    bool HasGroup(uint16_t group) const;
    bool IsGroupModified(uint16_t group) const;
    // Some parameter has a "compare_value".
    bool HasCompareValues() const;
    void CollectGroupIds(uint16_t group, std::vector<NativeID>& ids) const;
    // Objects of the group (kAllGroups: every group) whose "pwl_wr"
    // (default 255) is not above the level; kModifiedObjects takes only
    // objects with a modified property, kModifiedValues only those whose
    // "value" or "value_2" is modified, any other mode all.
    void CollectWritableIds(std::vector<NativeID>& ids, int32_t accessLevel, uint32_t group, int mode) const;
    static constexpr uint32_t kAllGroups = 9999;
    static constexpr int kModifiedObjects = 1;
    static constexpr int kModifiedValues = 3;

    // filter_group * 1000 + group_index; 0 when either is missing.
    uint32_t GetSortKey(NativeID id) const;
    // Ascending by key; equal keys keep their input order.
    void SortIds(const std::vector<NativeID>& input, std::vector<NativeID>& output) const;

private:
    const ParameterObjectVector& vector_;
};

} // namespace zkx
