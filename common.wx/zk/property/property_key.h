#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// The name of one property map entry. Maps are made by the thousand (every
// parameter object, every grid cell), and nearly every key is a short
// identifier: keys up to kInlineLength characters live inside the key
// itself, longer ones on the heap. Compares exactly, letter case and
// embedded nulls included.
class PropertyKey {
public:
    static constexpr size_t kInlineLength = 16;

    PropertyKey() = default;
    explicit PropertyKey(std::wstring_view text);
    PropertyKey(const PropertyKey& other) : PropertyKey(other.View()) {}
    PropertyKey(PropertyKey&& other) noexcept;
    PropertyKey& operator=(const PropertyKey& other);
    PropertyKey& operator=(PropertyKey&& other) noexcept;
    PropertyKey& operator=(std::wstring_view text);
    ~PropertyKey() { FreeHeap(); }

    std::wstring_view View() const { return {Data(), size_}; }
    operator std::wstring_view() const { return View(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    friend bool operator==(const PropertyKey& a, std::wstring_view b) { return a.View() == b; }
    friend bool operator==(const PropertyKey& a, const PropertyKey& b) { return a.View() == b.View(); }

private:
    bool IsInline() const { return size_ <= kInlineLength; }
    const wchar_t* Data() const { return IsInline() ? inline_ : heap_; }
    void Assign(std::wstring_view text);
    void FreeHeap();

    union {
        wchar_t inline_[kInlineLength] = {};
        wchar_t* heap_;
    };
    size_t size_ = 0;
};

} // namespace zk
