#include "parameters/model/property_entries.h"

#include <array>
#include <bit>
#include <cstdint>

namespace zkx {
namespace {

// Wanted keys are sorted by length up to this one, and at most this many
// wanted at once; beyond, each entry is tried against every wanted key.
constexpr size_t kSortedLengths = 32;
constexpr size_t kMostSorted = 32;

// Keys are a few letters: compared in place, not through a library call.
bool SameLetters(std::wstring_view a, std::wstring_view b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool Matches(const WantedEntry& want, std::wstring_view key)
{
    return *want.found == nullptr && want.key.size() == key.size() &&
           (key.empty() || want.key.back() == key.back()) && SameLetters(want.key, key);
}

} // namespace

void FindEntries(const zk::PropertyMap& map, std::span<const WantedEntry> wanted)
{
    for (const WantedEntry& entry : wanted)
        *entry.found = nullptr;
    // Each entry's key is tried only against the wanted keys of its length:
    // a parameter's keys have few lengths in common with any one wanted key.
    std::array<uint32_t, kSortedLengths> byLength{};
    bool sorted = wanted.size() <= kMostSorted;
    for (size_t w = 0; w < wanted.size() && sorted; ++w) {
        if (wanted[w].key.size() >= kSortedLengths)
            sorted = false;
        else
            byLength[wanted[w].key.size()] |= uint32_t{1} << w;
    }
    size_t missing = wanted.size();
    const int count = map.GetCount();
    if (count == 0)
        return;
    // A map keeps its entries in one array: then they are read in place
    // rather than asked for one by one; the check keeps any other storage right.
    const zk::PropertyMapEntry* first = map.GetAt(0);
    const bool oneArray = map.GetAt(count - 1) == first + (count - 1);
    for (int i = 0; i < count && missing > 0; ++i) {
        const zk::PropertyMapEntry* entry = oneArray ? first + i : map.GetAt(i);
        const std::wstring_view key = entry->key.View();
        if (!sorted) {
            for (const WantedEntry& want : wanted) {
                if (Matches(want, key)) {
                    *want.found = entry;
                    --missing;
                }
            }
            continue;
        }
        for (uint32_t candidates = key.size() < kSortedLengths ? byLength[key.size()] : 0; candidates != 0;
             candidates &= candidates - 1) {
            const WantedEntry& want = wanted[static_cast<size_t>(std::countr_zero(candidates))];
            if (Matches(want, key)) {
                *want.found = entry;
                --missing;
            }
        }
    }
}

} // namespace zkx
