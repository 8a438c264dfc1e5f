#pragma once

#include "model/document_shell.h"
#include "model/native_id.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zkx {

// One subscription: the handler gets events with this id for this NativeID
// (0 in the scope list).
struct ValueListenerEntry {
    ListenerHandle handler = nullptr;
    int32_t eventId = 0;
    NativeID id = 0;
    friend bool operator==(const ValueListenerEntry&, const ValueListenerEntry&) = default;
};

// The entries of a listener list by content, so a second identical
// registration is refused without a scan. Open addressing over the list's
// positions, each slot with its entry's hash, so a new entry usually touches
// one slot and never the list, and growing moves slots without hashing or
// reading the list again.
class ValueListenerSet {
public:
    // True, and the entry remembered at position kept.size(), when kept
    // holds no equal entry; the caller then places it there.
    bool Insert(std::span<const ValueListenerEntry> kept, const ValueListenerEntry& entry);
    // Room for count entries in all, so that checking many at once never
    // grows the table on the way.
    void Reserve(size_t count);
    // Forgets every entry; the table keeps its size, since a grid lets go of
    // its rows to register them again.
    void Clear();

private:
    // position + 1, 0 for a free slot; at most half the slots are taken.
    // The slot's place comes from the low bits of the hash.
    struct Slot {
        uint32_t hash = 0;
        uint32_t position = 0;
    };
    static uint32_t Hash(const ValueListenerEntry& entry);
    void Place(Slot slot);
    // A table of at least twice count slots, with the taken slots moved over.
    void Grow(size_t count);

    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    size_t taken_ = 0;
};

// A document's value listeners, each (handler, event id, id) once, in the
// order of their first registration. A registration only appends: equal
// entries are dropped when the list is next read, in one pass over what
// came since, so a grid that attaches thousands of rows pays little more
// than an append per row when it is shown, and the check once, at the first
// notification. GUI thread only.
class ValueListenerList {
public:
    void Add(const ValueListenerEntry& entry) { entries_.push_back(entry); }
    // Room for count more entries.
    void Reserve(size_t count);
    // Every entry of the handler; the rest keep their order. True when any left.
    bool RemoveHandler(ListenerHandle handler);
    const std::vector<ValueListenerEntry>& Entries() const
    {
        if (checked_ != entries_.size())
            DropDuplicates();
        return entries_;
    }

private:
    void DropDuplicates() const;

    // Reading settles the list, so both may change under a const reader.
    mutable std::vector<ValueListenerEntry> entries_;
    mutable ValueListenerSet set_;
    // The entries before this one are known to be unique and are in the set.
    mutable size_t checked_ = 0;
};

// Each id's value listeners in list order, for bulk notifications that look
// up hundreds of ids: the entries lie in one array grouped by id, found
// through an open-addressed table, so a lookup is a multiply and one or two
// probes in a few cache lines instead of a hash-map node walk. A filter
// over the listened ids lets a bulk walk pass the ids nobody listens to
// without a branch the processor would mispredict.
class ValueListenerIndex {
public:
    void Rebuild(const std::vector<ValueListenerEntry>& listeners);
    std::span<const ValueListenerEntry> Find(NativeID id) const
    {
        if (slots_.empty())
            return {};
        for (uint32_t at = Home(id);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.begin == slot.end)
                return {};
            if (slot.id == id)
                return {entries_.data() + slot.begin, slot.end - slot.begin};
        }
    }

    // The positions in ids whose id may have listeners, ascending: every one
    // that has, and a few that have not. Valid until the next call.
    std::span<const uint32_t> Candidates(const std::vector<NativeID>& ids);

private:
    // begin == end marks a free slot; the table is at most half full.
    struct Slot {
        NativeID id = 0;
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    // Multiplicative hashing: odd multipliers that spread neighbouring ids.
    static constexpr uint32_t kHomeMultiplier = 0x9E3779B1u;   // number-check: no drive number
    static constexpr uint32_t kFilterMultiplier = 0x85EBCA77u; // number-check: no drive number
    uint32_t Home(NativeID id) const { return (id * kHomeMultiplier) >> shift_ & mask_; }
    // Another multiplier than Home's, so filter and table collide apart.
    uint32_t FilterSlot(NativeID id) const { return (id * kFilterMultiplier) >> filterShift_; }

    std::vector<ValueListenerEntry> entries_;
    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    int shift_ = 0;
    // 1 where a listened id falls, in 32 bytes per listened id (64 KiB at
    // most), so about one id in 32 passes wrongly. Bytes, not bits: the walk
    // then adds a load to its count instead of shifting and masking a word.
    std::vector<uint8_t> filter_;
    int filterShift_ = 0;
    std::vector<uint32_t> candidates_;
};

} // namespace zkx
