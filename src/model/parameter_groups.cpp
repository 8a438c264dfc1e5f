/*
 * Answers questions about a parameter vector by walking it afresh on each call, and orders id
 * lists for display. Nothing is cached and the vector is held by reference, so the answers follow
 * its current content and it must outlive this object. The collecting methods add to the caller's
 * list, while SortIds replaces its output.
 */
#include "model/parameter_groups.h"

#include "model/document_ids.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_vector.h"

#include <algorithm>
#include <utility>

namespace zkx {
namespace {

namespace groupNames = ParameterAttributeNames;

// Used for an object without "pwl_wr", which is therefore collected only from level 255 up; at 254
// it is skipped.
constexpr int32_t kUnlimitedWriteLevel = 255;

} // namespace

bool ParameterGroups::HasGroup(uint16_t group) const
{
    for (int i = 0; i < vector_.GetCount(); ++i) {
        if (NativeIdGroup(vector_.GetIdAt(i)) == group)
            return true;
    }
    return false;
}

bool ParameterGroups::IsGroupModified(uint16_t group) const
{
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const ParameterObject* object = vector_.GetAt(i);
        if (NativeIdGroup(object->GetId()) == group && object->GetProperties().IsAnyModified())
            return true;
    }
    return false;
}

// Only ids in kParameterGroup count; a compare value on an object of another group is passed over.
// The presence of the property is enough, whatever its value.
bool ParameterGroups::HasCompareValues() const
{
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const ParameterObject* object = vector_.GetAt(i);
        if (NativeIdGroup(object->GetId()) == kParameterGroup &&
            object->GetProperties().Contains(groupNames::kCompareValue))
            return true;
    }
    return false;
}

// Ids already in the list stay and are not added twice, so calls for several groups can fill one
// list.
void ParameterGroups::CollectGroupIds(uint16_t group, std::vector<NativeID>& ids) const
{
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const NativeID id = vector_.GetIdAt(i);
        if (NativeIdGroup(id) == group && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}

void ParameterGroups::CollectWritableIds(std::vector<NativeID>& ids, int32_t accessLevel, uint32_t group,
                                         int mode) const
{
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const ParameterObject* object = vector_.GetAt(i);
        const NativeID id = object->GetId();
        // 9999 is taken as the wildcard before the groups are compared, so a group of that number
        // could not be selected by itself.
        if (group != kAllGroups && NativeIdGroup(id) != group)
            continue;
        // An equal level is enough: level 3 takes an object with 3 and skips one with 4.
        if (object->GetLong(groupNames::kPwlWr, kUnlimitedWriteLevel) > accessLevel)
            continue;
        const zk::PropertyMap& properties = object->GetProperties();
        if (mode == kModifiedObjects && !properties.IsAnyModified())
            continue;
        if (mode == kModifiedValues && !properties.IsModified(kValueKey) && !properties.IsModified(groupNames::kValue2))
            continue;
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}

// An id that is not in the vector also gets 0, so it sorts to the front together with the objects
// that lack an attribute.
uint32_t ParameterGroups::GetSortKey(NativeID id) const
{
    const ParameterObject* object = vector_.Find(id);
    if (object == nullptr)
        return 0;
    const zk::PropertyMap& properties = object->GetProperties();
    if (!properties.Contains(groupNames::kFilterGroup) || !properties.Contains(groupNames::kGroupIndex))
        return 0;
    // Group 31 with index 5 gives 31005. This keeps the groups apart only while the index stays
    // below 1000: group 31 with index 1000 would equal group 32 with index 0.
    return properties.GetULong(groupNames::kFilterGroup, 0) * 1000 + properties.GetULong(groupNames::kGroupIndex, 0);
}

void ParameterGroups::SortIds(const std::vector<NativeID>& input, std::vector<NativeID>& output) const
{
    // Each key costs a lookup in the vector, so it is worked out once for each id and not again in
    // every comparison.
    std::vector<std::pair<uint32_t, NativeID>> keyed;
    keyed.reserve(input.size());
    for (NativeID id : input)
        keyed.emplace_back(GetSortKey(id), id);
    // Stable: ids with equal keys keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The output is cleared only after the input has been read completely, so both may be the same
    // vector.
    output.clear();
    output.reserve(keyed.size());
    for (const auto& entry : keyed)
        output.push_back(entry.second);
}

} // namespace zkx
