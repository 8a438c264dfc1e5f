#include "model/value_listener_index.h"

#include <algorithm>
#include <bit>

namespace zkx {

void ValueListenerIndex::Rebuild(const std::vector<ValueListenerEntry>& listeners)
{
    entries_ = listeners;
    // Stable: the entries of one id keep their list order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ValueListenerEntry& a, const ValueListenerEntry& b) { return a.id < b.id; });
    size_t ids = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        ids += i == 0 || entries_[i].id != entries_[i - 1].id;
    slots_.assign(ids == 0 ? 0 : std::bit_ceil(ids * 2), Slot{});
    filter_.assign(std::bit_ceil(std::clamp<size_t>(ids * 32, 64, size_t{1} << 16)), 0);
    filterShift_ = 32 - std::countr_zero(static_cast<uint32_t>(filter_.size()));
    if (slots_.empty())
        return;
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    shift_ = 32 - std::countr_zero(static_cast<uint32_t>(slots_.size()));
    for (size_t begin = 0; begin < entries_.size();) {
        size_t end = begin + 1;
        while (end < entries_.size() && entries_[end].id == entries_[begin].id)
            ++end;
        uint32_t at = Home(entries_[begin].id);
        while (slots_[at].begin != slots_[at].end)
            at = (at + 1) & mask_;
        slots_[at] = {entries_[begin].id, static_cast<uint32_t>(begin), static_cast<uint32_t>(end)};
        filter_[FilterSlot(entries_[begin].id)] = 1;
        begin = end;
    }
}

std::span<const uint32_t> ValueListenerIndex::Candidates(const std::vector<NativeID>& ids)
{
    candidates_.resize(ids.size());
    if (slots_.empty())
        return {};
    size_t count = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        candidates_[count] = static_cast<uint32_t>(i);
        count += filter_[FilterSlot(ids[i])];
    }
    return {candidates_.data(), count};
}

} // namespace zkx
