/*
 * Fills the single heap block behind a text, or points the text at the shared empty block.
 */
#include "zk/value/variant_text.h"

#include <algorithm>
#include <cstddef>

namespace zk {

const VariantText::EmptyBlock VariantText::kEmptyBlock{{0, 0}, L'\0'};

void VariantText::Assign(std::wstring_view text)
{
    static_assert(offsetof(EmptyBlock, null) == sizeof(Header), "the characters of a block follow its header");
    // An owned block is kept even for an empty text, so its room can serve a later, longer one.
    if (text.empty() && !OwnsBlock()) {
        block_ = const_cast<Header*>(&kEmptyBlock.header);
        return;
    }
    if (!OwnsBlock() || block_->room < text.size()) {
        Reset();
        void* memory = ::operator new(sizeof(Header) + (text.size() + 1) * sizeof(wchar_t));
        block_ = new (memory) Header{0, text.size()};
    }
    wchar_t* chars = reinterpret_cast<wchar_t*>(block_ + 1);
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = L'\0';
    block_->size = text.size();
}

} // namespace zk
