#include "zk/property/property_key.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace zk {
namespace {

// Two characters at a time; the last steps spread every bit into the low
// ones, which pick the slot.
uint64_t HashKeyText(std::wstring_view text)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    const auto step = [](uint64_t hash, uint64_t word) { return std::rotl((hash ^ word) * kMultiplier, 31); };
    uint64_t hash = text.size();
    size_t at = 0;
    for (; at + 1 < text.size(); at += 2) {
        hash = step(hash, static_cast<uint64_t>(static_cast<uint32_t>(text[at])) |
                              static_cast<uint64_t>(static_cast<uint32_t>(text[at + 1])) << 32);
    }
    if (at < text.size())
        hash = step(hash, static_cast<uint32_t>(text[at]));
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 27);
}

// Keys are short: comparing in place beats a call into the C library.
bool HasText(const InternedKeyText& stored, std::wstring_view text)
{
    if (stored.size != text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (stored.chars[i] != text[i])
            return false;
    }
    return true;
}

bool IsInternedText(const InternedKeyText& stored, std::wstring_view text, uint64_t hash)
{
    return stored.hash == hash && HasText(stored, text);
}

// The keys this thread looked up last, by the address of their text: keys
// are named by constants, so most lookups repeat an address seen before and
// skip the hash. An address may hold another text by now, so a hit still
// compares the text.
struct RecentKey {
    const wchar_t* address;
    const InternedKeyText* text;
};

constexpr size_t kRecentKeyBits = 7;
thread_local std::array<RecentKey, size_t{1} << kRecentKeyBits> recentKeys{};

// The high bits of a multiplied address spread neighbouring constants.
RecentKey& RecentKeySlot(std::wstring_view text)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(text.data()) ^ text.size();
    return recentKeys[(address * 0x9E3779B97F4A7C15ULL) >> (64 - kRecentKeyBits)];
}

const InternedKeyText* FindRecentKey(std::wstring_view text)
{
    const RecentKey& slot = RecentKeySlot(text);
    return slot.address == text.data() && HasText(*slot.text, text) ? slot.text : nullptr;
}

const InternedKeyText* RememberKey(std::wstring_view text, const InternedKeyText* interned)
{
    if (interned != nullptr)
        RecentKeySlot(text) = {text.data(), interned};
    return interned;
}

// The program's key texts: an open-addressing table that readers probe
// without a lock, and a lock for the writers that add a text. A full table
// is replaced by one twice its size; the old one stays, complete for the
// keys made before, since a reader may still be probing it. A text is
// found in the table a reader sees whenever the reader got a key of it
// from another thread, as the hand-over orders the publication first.
class KeyRegistry {
public:
    KeyRegistry() { Publish(std::make_unique<Table>(kFirstCapacity)); }

    const InternedKeyText* Find(std::wstring_view text, uint64_t hash) const
    {
        return Probe(*current_.load(std::memory_order_acquire), text, hash);
    }

    const InternedKeyText* Intern(std::wstring_view text, uint64_t hash)
    {
        if (const InternedKeyText* known = Find(text, hash))
            return known;
        const std::lock_guard lock(mutex_);
        Table* table = current_.load(std::memory_order_relaxed);
        if (const InternedKeyText* known = Probe(*table, text, hash))
            return known;
        if ((count_ + 1) * 2 > table->mask + 1)
            table = Grow(*table);
        const InternedKeyText* made = Store(text, hash);
        Insert(*table, made);
        ++count_;
        return made;
    }

private:
    static constexpr size_t kFirstCapacity = 1024;
    static constexpr size_t kBlockSize = 64 * 1024;

    struct Table {
        explicit Table(size_t capacity)
            : mask(capacity - 1), slots(std::make_unique<std::atomic<const InternedKeyText*>[]>(capacity))
        {
        }

        size_t mask;
        std::unique_ptr<std::atomic<const InternedKeyText*>[]> slots;
    };

    // Never more than half full, so a probe always meets an empty slot.
    static const InternedKeyText* Probe(const Table& table, std::wstring_view text, uint64_t hash)
    {
        for (size_t at = hash & table.mask;; at = (at + 1) & table.mask) {
            const InternedKeyText* stored = table.slots[at].load(std::memory_order_acquire);
            if (stored == nullptr || IsInternedText(*stored, text, hash))
                return stored;
        }
    }

    static void Insert(Table& table, const InternedKeyText* text)
    {
        size_t at = text->hash & table.mask;
        while (table.slots[at].load(std::memory_order_relaxed) != nullptr)
            at = (at + 1) & table.mask;
        table.slots[at].store(text, std::memory_order_release);
    }

    Table* Grow(const Table& full)
    {
        auto grown = std::make_unique<Table>(2 * (full.mask + 1));
        for (size_t at = 0; at <= full.mask; ++at) {
            if (const InternedKeyText* text = full.slots[at].load(std::memory_order_relaxed))
                Insert(*grown, text);
        }
        return Publish(std::move(grown));
    }

    Table* Publish(std::unique_ptr<Table> table)
    {
        Table* published = table.get();
        tables_.push_back(std::move(table));
        current_.store(published, std::memory_order_release);
        return published;
    }

    // The text's characters follow its record in a block of the registry's.
    const InternedKeyText* Store(std::wstring_view text, uint64_t hash)
    {
        constexpr size_t kAlign = alignof(InternedKeyText);
        const size_t bytes = (sizeof(InternedKeyText) + text.size() * sizeof(wchar_t) + kAlign - 1) / kAlign * kAlign;
        if (blocks_.empty() || blockUsed_ + bytes > blockSize_) {
            blockSize_ = std::max(kBlockSize, bytes);
            blocks_.push_back(std::make_unique<std::byte[]>(blockSize_));
            blockUsed_ = 0;
        }
        std::byte* place = blocks_.back().get() + blockUsed_;
        blockUsed_ += bytes;
        auto* chars = reinterpret_cast<wchar_t*>(place + sizeof(InternedKeyText));
        std::wmemcpy(chars, text.data(), text.size());
        return new (place) InternedKeyText{hash, text.size(), chars};
    }

    std::atomic<Table*> current_{nullptr};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Table>> tables_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    size_t blockSize_ = 0;
    size_t blockUsed_ = 0;
    size_t count_ = 0;
};

// Never destroyed: maps in static objects may use their keys until the
// very end of the process.
KeyRegistry& TheKeyRegistry()
{
    static KeyRegistry* const registry = new KeyRegistry;
    return *registry;
}

} // namespace

PropertyKey::PropertyKey(std::wstring_view text)
{
    if (text.empty())
        return;
    const InternedKeyText* recent = FindRecentKey(text);
    text_ = recent != nullptr ? recent : RememberKey(text, TheKeyRegistry().Intern(text, HashKeyText(text)));
}

std::optional<PropertyKey> PropertyKey::FindExisting(std::wstring_view text)
{
    if (text.empty())
        return PropertyKey();
    const InternedKeyText* known = FindRecentKey(text);
    if (known == nullptr)
        known = RememberKey(text, TheKeyRegistry().Find(text, HashKeyText(text)));
    if (known == nullptr)
        return std::nullopt;
    return PropertyKey(known);
}

} // namespace zk
