#pragma once

// Several keys of one property map found in a single pass over its entries,
// for the grid's cells, which read many keys of one parameter at a time and
// would otherwise walk its entries once per key.

#include "zk/property/property_map.h"

#include <span>

namespace zkx {

// The key is made once by the caller: keys compare by their registry
// entry, so finding one costs no letter comparisons.
struct WantedEntry {
    zk::PropertyKey key;
    const zk::PropertyMapEntry** found = nullptr;
};

// Sets each answer to what Find answers for its key: the first entry of
// that key, else nullptr.
void FindEntries(const zk::PropertyMap& map, std::span<const WantedEntry> wanted);

} // namespace zkx
