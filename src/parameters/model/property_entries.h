#pragma once

// A fixed set of keys looked up together in many property maps, for the
// grid's cells, which read several keys of one parameter at a time and
// would otherwise walk its entries once per key.

#include "zk/property/property_map.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zkx {

class EntryFinder {
public:
    EntryFinder() = default;
    // The keys are spread over slots here, once, so that each map is read
    // in one pass comparing an entry with the few keys of its slot only.
    explicit EntryFinder(std::span<const zk::PropertyKey> keys);

    size_t size() const { return keys_.size(); }
    // Sets found[i] for each key i (found holds at least size() answers) to
    // what Find answers for it: the first entry of that key, else nullptr.
    void Find(const zk::PropertyMap& map, std::span<const zk::PropertyMapEntry*> found) const;

private:
    static constexpr size_t kSlots = 64;

    std::vector<zk::PropertyKey> keys_;
    // The keys of a slot, chained by their number from one; 0 ends a chain.
    std::array<uint32_t, kSlots> first_{};
    std::vector<uint32_t> next_;
};

} // namespace zkx
