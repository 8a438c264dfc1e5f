#include "parameters/model/property_entries.h"

#include <bit>

namespace zkx {
namespace {

// A key is the address of its registry entry, so its bits pick the slot as
// they are, without reading the entry.
static_assert(sizeof(zk::PropertyKey) == sizeof(uintptr_t));

size_t SlotOf(const zk::PropertyKey& key)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;   // number-check: no drive number
    return static_cast<size_t>((std::bit_cast<uintptr_t>(key) * kMultiplier) >> 58);
}

} // namespace

EntryFinder::EntryFinder(std::span<const zk::PropertyKey> keys) : keys_(keys.begin(), keys.end()), next_(keys.size())
{
    // Chained from the last, so a key wanted twice is tried in order.
    for (size_t k = keys_.size(); k-- > 0;) {
        uint32_t& head = first_[SlotOf(keys_[k])];
        next_[k] = head;
        head = static_cast<uint32_t>(k + 1);
    }
}

void EntryFinder::Find(const zk::PropertyMap& map, std::span<const zk::PropertyMapEntry*> found) const
{
    for (size_t k = 0; k < keys_.size(); ++k)
        found[k] = nullptr;
    size_t missing = keys_.size();
    const int count = map.GetCount();
    if (count == 0)
        return;
    // A map keeps its entries in one array: then they are read in place
    // rather than asked for one by one; the check keeps any other storage right.
    const zk::PropertyMapEntry* entries = map.GetAt(0);
    const bool oneArray = map.GetAt(count - 1) == entries + (count - 1);
    for (int i = 0; i < count && missing > 0; ++i) {
        const zk::PropertyMapEntry* entry = oneArray ? entries + i : map.GetAt(i);
        for (uint32_t k = first_[SlotOf(entry->key)]; k != 0; k = next_[k - 1]) {
            if (keys_[k - 1] == entry->key && found[k - 1] == nullptr) {
                found[k - 1] = entry;
                --missing;
            }
        }
    }
}

} // namespace zkx
