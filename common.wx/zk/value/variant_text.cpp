#include "zk/value/variant_text.h"

#include <algorithm>
#include <new>

namespace zk {

void VariantText::Assign(std::wstring_view text)
{
    if (block_ == nullptr || block_->room < text.size()) {
        Reset();
        void* memory = ::operator new(sizeof(Header) + (text.size() + 1) * sizeof(wchar_t));
        block_ = new (memory) Header{0, text.size()};
    }
    wchar_t* chars = reinterpret_cast<wchar_t*>(block_ + 1);
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = L'\0';
    block_->size = text.size();
}

void VariantText::Reset()
{
    ::operator delete(std::exchange(block_, nullptr));
}

} // namespace zk
