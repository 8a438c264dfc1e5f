#include "parameters/model/property_entries.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zkx {
namespace {

// The wanted keys are spread over 64 slots by where their registry entries
// lie; an entry is tried only against the keys of its slot, which are
// chained by their number from one (0 ends a chain).
constexpr size_t kSlots = 64;
constexpr size_t kMostChained = 255;

size_t SlotOf(const zk::PropertyKey& key)
{
    const auto place = reinterpret_cast<uintptr_t>(key.View().data());
    return static_cast<size_t>((place * 0x9E3779B97F4A7C15ULL) >> 58);
}

void FindChained(const zk::PropertyMap& map, std::span<const WantedEntry> wanted)
{
    std::array<uint8_t, kSlots> first{};
    std::array<uint8_t, kMostChained> next;
    // Chained from the last, so a key wanted twice is tried in order.
    for (size_t w = wanted.size(); w-- > 0;) {
        *wanted[w].found = nullptr;
        uint8_t& head = first[SlotOf(wanted[w].key)];
        next[w] = head;
        head = static_cast<uint8_t>(w + 1);
    }
    size_t missing = wanted.size();
    const int count = map.GetCount();
    if (count == 0)
        return;
    // A map keeps its entries in one array: then they are read in place
    // rather than asked for one by one; the check keeps any other storage right.
    const zk::PropertyMapEntry* entries = map.GetAt(0);
    const bool oneArray = map.GetAt(count - 1) == entries + (count - 1);
    for (int i = 0; i < count && missing > 0; ++i) {
        const zk::PropertyMapEntry* entry = oneArray ? entries + i : map.GetAt(i);
        for (uint8_t w = first[SlotOf(entry->key)]; w != 0; w = next[w - 1]) {
            const WantedEntry& want = wanted[w - 1];
            if (want.key == entry->key && *want.found == nullptr) {
                *want.found = entry;
                --missing;
            }
        }
    }
}

} // namespace

void FindEntries(const zk::PropertyMap& map, std::span<const WantedEntry> wanted)
{
    for (size_t from = 0; from < wanted.size(); from += kMostChained)
        FindChained(map, wanted.subspan(from, std::min(kMostChained, wanted.size() - from)));
}

} // namespace zkx
