/*
 * Both ways of adding go through the linear search in FindId, which is what keeps the ids unique
 * without sorting them.
 */
#include "model/native_id_list.h"

#include <algorithm>

namespace zkx {

bool AddUniqueId(std::vector<NativeID>& list, NativeID id)
{
    if (FindId(list, id))
        return false;
    list.push_back(id);
    return true;
}

size_t AddUniqueIds(std::vector<NativeID>& list, const std::vector<NativeID>& other)
{
    size_t added = 0;
    // Each id is checked against the list as already extended, so a duplicate within other is
    // added and counted once.
    for (NativeID id : other)
        added += AddUniqueId(list, id) ? 1 : 0;
    return added;
}

bool FindId(const std::vector<NativeID>& list, NativeID id, size_t* position)
{
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end())
        return false;
    // Written only on success; after a miss the caller's old position stands.
    if (position)
        *position = static_cast<size_t>(it - list.begin());
    return true;
}

} // namespace zkx
