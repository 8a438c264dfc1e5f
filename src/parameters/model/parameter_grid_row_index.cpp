/*
 * Maps ids to rows by linear probing in a power-of-two table. Insert and Find start at the same
 * home slot and step forward, wrapping at the end, until they meet the id or a free slot. Insert
 * keeps half the slots free, so such a walk ends.
 */
#include "parameters/model/parameter_grid_row_index.h"

#include <algorithm>
#include <bit>

namespace zkx {

void ParameterGridRowIndex::Reserve(size_t count)
{
    if (count * 2 > slots_.size())
        Grow(count);
}

void ParameterGridRowIndex::Grow(size_t count)
{
    // Nine ids ask for 18 slots and get 32, which makes mask_ 31 and shift_ 27.
    std::vector<Slot> old(std::bit_ceil(std::max<size_t>(count * 2, 16)));
    slots_.swap(old);
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    shift_ = 32 - std::countr_zero(static_cast<uint32_t>(slots_.size()));
    taken_ = 0;
    for (const Slot& slot : old) {
        // Home depends on shift_, so taken slots must be placed anew.
        if (slot.row >= 0)
            Insert(slot.id, slot.row);
    }
}

bool ParameterGridRowIndex::Insert(NativeID id, int row)
{
    Reserve(taken_ + 1);
    for (uint32_t at = Home(id);; at = (at + 1) & mask_) {
        Slot& slot = slots_[at];
        if (slot.row < 0) {
            slot = {id, row};
            ++taken_;
            return true;
        }
        if (slot.id == id)
            return false;
    }
}

int ParameterGridRowIndex::Find(NativeID id) const
{
    if (slots_.empty())
        return -1;
    for (uint32_t at = Home(id);; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        if (slot.row < 0)
            return -1;
        if (slot.id == id)
            return slot.row;
    }
}

void ParameterGridRowIndex::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot{});
    taken_ = 0;
}

} // namespace zkx
