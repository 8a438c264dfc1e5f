/*
 * Finds the position of an id in an ordered list through a hash table with linear probing that is
 * laid over the list. Append keeps a valid table up to date, while Assign and Remove drop table
 * and cache, and the next lookup that needs the table builds it again. Lookups are const but
 * change the cache and the table, so threads that share one object need a lock even for reading.
 */
#include "model/parameter_id_index.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace zkx {
namespace {

constexpr size_t kMinimumIndexSlots = 16;

// The top bits of the product choose the slot. With 16 slots, bits is 4 and the shift by 60 leaves
// 0 to 15. bits must not be 0, as a shift by 64 is undefined; the minimum table size sees to that.
size_t IndexSlotOf(NativeID id, int bits)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;   // number-check: no drive number
    return static_cast<size_t>((id * kMultiplier) >> (64 - bits));
}

} // namespace

void ParameterIdIndex::Append(NativeID id)
{
    ids_.push_back(id);
    if (!tableValid_)
        return;
    // The new id is already counted. In a table of 16 slots the eighth id is still placed, while
    // the ninth, needing 18, causes a rebuild with 32.
    if (ids_.size() * 2 > table_.size())
        RebuildTable();
    else
        PlaceInTable(ids_.size() - 1);
}

void ParameterIdIndex::Assign(std::vector<NativeID> ids)
{
    ids_ = std::move(ids);
    Invalidate();
}

void ParameterIdIndex::Remove(NativeID id)
{
    std::erase(ids_, id);
    Invalidate();
}

int ParameterIdIndex::FindAfterCache(NativeID id) const
{
    const size_t count = ids_.size();
    // Without a valid cache the index is set to the count, which fails the range test below and
    // leads straight to the table.
    size_t index = cacheValid_ ? cachedIndex_ + 1 : count;
    if (index >= count || ids_[index] != id) {
        // An id that is not found leaves the cache as it was, so the next id in order can still be
        // found without the table.
        const int found = FindThroughTable(id);
        if (found < 0)
            return -1;
        index = static_cast<size_t>(found);
    }
    cacheValid_ = true;
    cachedId_ = id;
    cachedIndex_ = index;
    return static_cast<int>(index);
}

int ParameterIdIndex::FindThroughTable(NativeID id) const
{
    if (!tableValid_)
        RebuildTable();
    // The number of slots is a power of two, so the mask wraps the probe from the last slot to the
    // first. The search for an absent id ends because free slots always remain.
    const size_t mask = table_.size() - 1;
    for (size_t slot = IndexSlotOf(id, tableBits_); table_[slot] != 0; slot = (slot + 1) & mask) {
        const size_t position = table_[slot] - 1;
        if (ids_[position] == id)
            return static_cast<int>(position);
    }
    return -1;
}

// At most half the slots are used, so that probes stay short.
void ParameterIdIndex::RebuildTable() const
{
    const size_t slots = std::max(kMinimumIndexSlots, std::bit_ceil(ids_.size() * 2));
    table_.assign(slots, 0);
    tableBits_ = std::countr_zero(slots);
    for (size_t i = 0; i < ids_.size(); ++i)
        PlaceInTable(i);
    tableValid_ = true;
}

void ParameterIdIndex::PlaceInTable(size_t position) const
{
    const size_t mask = table_.size() - 1;
    size_t slot = IndexSlotOf(ids_[position], tableBits_);
    while (table_[slot] != 0)
        slot = (slot + 1) & mask;
    table_[slot] = static_cast<uint32_t>(position + 1);
}

void ParameterIdIndex::Invalidate()
{
    cacheValid_ = false;
    cachedId_ = kNoCachedId;
    cachedIndex_ = 0;
    tableValid_ = false;
}

} // namespace zkx
