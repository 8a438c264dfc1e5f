#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

// One key text as the program's key registry holds it: made once per
// distinct text, never changed or freed.
struct InternedKeyText {
    uint64_t hash;
    size_t size;
    const wchar_t* chars;
    // Where a map last found the key; any thread may move it.
    mutable std::atomic<uint32_t> lastPosition{0};
};

inline constinit InternedKeyText kEmptyKeyText{0, 0, L""};

// The name of one property map entry. Maps are made by the hundred
// thousand (every parameter object, every grid cell) from a few hundred
// distinct names, so a key is a pointer to its text in the program's key
// registry: equal texts share one registry entry, and keys compare by
// pointer. Texts compare exactly, letter case and embedded nulls included.
// Keys may be made and read on any thread; looking up a text the registry
// already holds takes no lock.
class PropertyKey {
public:
    PropertyKey() = default;
    explicit PropertyKey(std::wstring_view text);
    PropertyKey& operator=(std::wstring_view text) { return *this = PropertyKey(text); }

    // The key of that text when the registry holds it already, without
    // adding it: no map can hold a key the registry never saw.
    static std::optional<PropertyKey> FindExisting(std::wstring_view text);

    std::wstring_view View() const { return {text_->chars, text_->size}; }
    operator std::wstring_view() const { return View(); }
    size_t size() const { return text_->size; }
    bool empty() const { return text_->size == 0; }
    // One of 64 bits, picked by the text's hash: a map keeps the bits of its
    // keys and needs no scan for a key whose bit it lacks.
    uint64_t PresenceBit() const { return uint64_t{1} << (text_->hash >> 58); }
    // The place of the key in the map that last found it. Maps of one kind
    // hold their keys in one order, so a lookup tries there before a scan;
    // only a hint, so threads share it without ordering.
    size_t LastPosition() const { return text_->lastPosition.load(std::memory_order_relaxed); }
    void NoteLastPosition(size_t position) const
    {
        if (LastPosition() != position)
            text_->lastPosition.store(static_cast<uint32_t>(position), std::memory_order_relaxed);
    }

    friend bool operator==(const PropertyKey& a, std::wstring_view b) { return a.View() == b; }
    friend bool operator==(const PropertyKey& a, const PropertyKey& b) { return a.text_ == b.text_; }

private:
    explicit PropertyKey(const InternedKeyText* text) : text_(text) {}

    const InternedKeyText* text_ = &kEmptyKeyText;
};

} // namespace zk
