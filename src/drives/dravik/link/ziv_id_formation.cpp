/*
 * Builds native ids from a group and a record index, with 0 as the answer for a parameter or panel
 * record outside the index range.
 */
#include "drives/dravik/link/ziv_id_formation.h"

#include "model/document_ids.h"

#include <iterator>

namespace ZIV {

namespace {

NativeID MakeRecordId(uint16_t group, uint32_t index)
{
    // The index is cut to 16 bits before the range test: 0x10005 becomes 5 and passes, while 1024
    // fails.
    const uint16_t low = static_cast<uint16_t>(index);
    return low < kZivIndexLimit ? zkx::MakeNativeId(group, low) : 0;
}

} // namespace

NativeID MakeParameterId(uint32_t index)
{
    return MakeRecordId(zkx::kParameterGroup, index);
}

NativeID MakeMmiId(uint32_t index)
{
    return MakeRecordId(zkx::kMmiGroup, index);
}

NativeID MakeZivNativeId(uint16_t group, uint32_t index)
{
    if (group == zkx::kParameterGroup)
        return MakeParameterId(index);
    if (group == zkx::kMmiGroup)
        return MakeMmiId(index);
    // Other groups have no 1024 limit.
    return zkx::MakeNativeId(group, static_cast<uint16_t>(index));
}

void AddDeviceInfoGroupIds(std::vector<NativeID>& list)
{
    list.insert(list.end(), std::begin(zkx::kDeviceInfoGroupIds), std::end(zkx::kDeviceInfoGroupIds));
}

} // namespace ZIV
