#include "zk/property/property_key.h"

#include <cwchar>

namespace zk {

PropertyKey::PropertyKey(std::wstring_view text)
{
    Assign(text);
}

PropertyKey::PropertyKey(PropertyKey&& other) noexcept : size_(other.size_)
{
    if (other.IsInline()) {
        std::wmemcpy(inline_, other.inline_, size_);
        return;
    }
    heap_ = other.heap_;
    other.size_ = 0;
}

PropertyKey& PropertyKey::operator=(const PropertyKey& other)
{
    if (this != &other)
        Assign(other.View());
    return *this;
}

PropertyKey& PropertyKey::operator=(PropertyKey&& other) noexcept
{
    if (this == &other)
        return *this;
    FreeHeap();
    size_ = other.size_;
    if (other.IsInline()) {
        std::wmemcpy(inline_, other.inline_, size_);
        return *this;
    }
    heap_ = other.heap_;
    other.size_ = 0;
    return *this;
}

PropertyKey& PropertyKey::operator=(std::wstring_view text)
{
    Assign(text);
    return *this;
}

// The text may be this key's own (a rename to a part of itself): it is
// copied before the old buffer goes.
void PropertyKey::Assign(std::wstring_view text)
{
    if (text.size() <= kInlineLength) {
        wchar_t copy[kInlineLength];
        if (!text.empty())
            std::wmemcpy(copy, text.data(), text.size());
        FreeHeap();
        if (!text.empty())
            std::wmemcpy(inline_, copy, text.size());
        size_ = text.size();
        return;
    }
    auto* heap = new wchar_t[text.size()];
    std::wmemcpy(heap, text.data(), text.size());
    FreeHeap();
    heap_ = heap;
    size_ = text.size();
}

void PropertyKey::FreeHeap()
{
    if (!IsInline())
        delete[] heap_;
    size_ = 0;
}

} // namespace zk
