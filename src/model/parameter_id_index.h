#pragma once

#include "model/native_id.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace zkx {

// The ids of a parameter vector in its order, and how one is found: a
// one-entry cache, since documents read several keys of one id in a row,
// then the position after the last one found, as lists are mostly read in
// vector order, then an index of ids built on first use after a removal, so
// that a grid reading thousands of rows in its own order never scans.
class ParameterIdIndex {
public:
    // The id's position, -1 when absent. Inline for the id found last.
    int Find(NativeID id) const
    {
        if (cacheValid_ && cachedId_ == id)
            return static_cast<int>(cachedIndex_);
        return FindAfterCache(id);
    }
    size_t Size() const { return ids_.size(); }
    NativeID At(size_t position) const { return ids_[position]; }
    void Append(NativeID id);
    // Every id, or the listed ones; the positions of the others change.
    void Assign(std::vector<NativeID> ids);
    void Remove(NativeID id);

private:
    int FindAfterCache(NativeID id) const;
    int FindThroughTable(NativeID id) const;
    void RebuildTable() const;
    void PlaceInTable(size_t position) const;
    void Invalidate();

    // No object has it: the id of an empty cache.
    static constexpr NativeID kNoCachedId = std::numeric_limits<NativeID>::max();

    std::vector<NativeID> ids_;
    mutable bool cacheValid_ = false;
    mutable NativeID cachedId_ = kNoCachedId;
    mutable size_t cachedIndex_ = 0;
    // Each id's position in an open-addressed table (a slot holds position
    // + 1, 0 is free), so that appending an id allocates no index node;
    // valid until an id is removed or the ids are replaced.
    mutable std::vector<uint32_t> table_;
    mutable int tableBits_ = 0;
    mutable bool tableValid_ = false;
};

} // namespace zkx
