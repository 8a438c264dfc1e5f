#pragma once

#include "model/native_id.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zkx {

// Which row shows an id: open addressing in one flat table, so choosing
// thousands of rows allocates once instead of once per row, and a lookup
// is a multiply and a probe or two.
class ParameterGridRowIndex {
public:
    // Room for count ids in all without growing on the way.
    void Reserve(size_t count);
    // False, and nothing changed, when the id has a row already.
    bool Insert(NativeID id, int row);
    // -1 when no row shows the id.
    int Find(NativeID id) const;
    void Clear();

private:
    // row -1 marks a free slot; at most half the slots are taken.
    struct Slot {
        NativeID id = 0;
        int32_t row = -1;
    };
    // An odd multiplier that spreads neighbouring ids.
    static constexpr uint32_t kRowIndexMultiplier = 0x9E3779B1u; // number-check: no drive number
    uint32_t Home(NativeID id) const { return (id * kRowIndexMultiplier) >> shift_ & mask_; }
    void Grow(size_t count);

    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    int shift_ = 0;
    size_t taken_ = 0;
};

} // namespace zkx
