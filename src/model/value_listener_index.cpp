/*
 * Keeps value subscriptions free of duplicates and groups them by id for fast lookup. The list
 * appends entries unchecked and, when read, passes the new ones through the set, which remembers
 * them by their position in the list. Positions and list must therefore change together, and a
 * removal empties the set. The index works on its own sorted copy, so it knows nothing of later
 * changes to the list until Rebuild runs again.
 */
#include "model/value_listener_index.h"

#include <algorithm>
#include <bit>

namespace zkx {

uint32_t ValueListenerSet::Hash(const ValueListenerEntry& entry)
{
    // Odd multipliers, one per field, then the high bits folded down.
    constexpr uint64_t kIdMultiplier = 0x9E3779B97F4A7C15u;      // number-check: no drive number
    constexpr uint64_t kEventMultiplier = 0xC2B2AE3D27D4EB4Fu;   // number-check: no drive number
    constexpr uint64_t kHandlerMultiplier = 0x165667B19E3779F9u; // number-check: no drive number
    const uint64_t handler = reinterpret_cast<uintptr_t>(entry.handler);
    // The event id goes through uint32_t first, so a negative one does not fill the upper 32 bits
    // with ones.
    const uint64_t mixed = static_cast<uint64_t>(entry.id) * kIdMultiplier ^
                           static_cast<uint64_t>(static_cast<uint32_t>(entry.eventId)) * kEventMultiplier ^
                           handler * kHandlerMultiplier;
    // The low bits of a product depend only on the low bits of its factors, and the table picks
    // slots by low bits; the shifts bring better mixed bits down there.
    return static_cast<uint32_t>(mixed >> 32) ^ static_cast<uint32_t>(mixed >> 7);
}

// Compares nothing, so it is only for entries already known to differ. The loop ends because the
// table always has a free slot.
void ValueListenerSet::Place(Slot slot)
{
    for (uint32_t at = slot.hash & mask_;; at = (at + 1) & mask_) {
        if (slots_[at].position == 0) {
            slots_[at] = slot;
            return;
        }
    }
}

void ValueListenerSet::Grow(size_t count)
{
    // Twice the count, at least 16, rounded up to a power of two so that mask_ works: 3 entries
    // give 16 slots, 9 give 32. After the swap this vector holds the former slots.
    std::vector<Slot> old(std::bit_ceil(std::max<size_t>(count * 2, 16)));
    slots_.swap(old);
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    for (const Slot& slot : old) {
        if (slot.position != 0)
            Place(slot);
    }
}

bool ValueListenerSet::Insert(std::span<const ValueListenerEntry> kept, const ValueListenerEntry& entry)
{
    // Keeps the table at most half full, and also creates it on first use, before mask_ is needed.
    // With 16 slots the ninth entry triggers growth, as 18 exceeds 16.
    if ((taken_ + 1) * 2 > slots_.size())
        Grow(taken_ + 1);
    const uint32_t hash = Hash(entry);
    for (uint32_t at = hash & mask_;; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        if (slot.position == 0) {
            slots_[at] = {hash, static_cast<uint32_t>(kept.size()) + 1};
            ++taken_;
            return true;
        }
        // The stored hash is compared first, so the list is read only when the full hashes agree.
        if (slot.hash == hash && kept[slot.position - 1] == entry)
            return false;
    }
}

void ValueListenerSet::Reserve(size_t count)
{
    if (count * 2 > slots_.size())
        Grow(count);
}

void ValueListenerSet::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot{});
    taken_ = 0;
}

void ValueListenerList::Reserve(size_t count)
{
    const size_t needed = entries_.size() + count;
    // Geometric, so that many small reservations stay linear.
    if (needed > entries_.capacity())
        entries_.reserve(std::max(needed, entries_.capacity() * 2));
}

bool ValueListenerList::RemoveHandler(ListenerHandle handler)
{
    if (std::erase_if(entries_, [handler](const ValueListenerEntry& entry) { return entry.handler == handler; }) == 0)
        return false;
    // Positions moved: the rest is checked again at the next read.
    set_.Clear();
    checked_ = 0;
    return true;
}

// Compacts in place: kept never passes i, so no unread entry is overwritten. With A, B already
// checked and A, C appended, the second A is refused, C moves to position 2 and the size becomes
// 3.
void ValueListenerList::DropDuplicates() const
{
    set_.Reserve(entries_.size());
    size_t kept = checked_;
    for (size_t i = checked_; i < entries_.size(); ++i) {
        const ValueListenerEntry entry = entries_[i];
        if (set_.Insert({entries_.data(), kept}, entry))
            entries_[kept++] = entry;
    }
    entries_.resize(kept);
    checked_ = kept;
}

void ValueListenerIndex::Rebuild(const std::vector<ValueListenerEntry>& listeners)
{
    entries_ = listeners;
    // Stable: the entries of one id keep their list order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ValueListenerEntry& a, const ValueListenerEntry& b) { return a.id < b.id; });
    size_t ids = 0;
    // After the sort equal ids are neighbours, so counting the changes counts the distinct ids.
    for (size_t i = 0; i < entries_.size(); ++i)
        ids += i == 0 || entries_[i].id != entries_[i - 1].id;
    // Five distinct ids give 16 slots and, from 5 * 32 = 160, a filter of 256 bytes; the shifts
    // become 28 and 24, leaving just enough top bits to index each.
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
        // A group has at least one entry, so its begin and end differ and mark the slot as taken
        // for later groups.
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
        // Written before it is known whether the position counts; if the filter holds 0, the next
        // one overwrites it. Filter values 1, 0, 1 leave positions 0 and 2.
        candidates_[count] = static_cast<uint32_t>(i);
        count += filter_[FilterSlot(ids[i])];
    }
    return {candidates_.data(), count};
}

} // namespace zkx
