#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

namespace zk {

// The text of a VariantValue: one heap block holding the size, the room and
// the characters with a null after them, half the allocations of a
// std::wstring behind a pointer (catalogues hold thousands of labels). No
// block is apart from an empty text: a value may hold no text at all. Empty
// texts, which records and new objects set by the thousand, share one
// read-only block, so they cost no allocation.
class VariantText {
public:
    constexpr VariantText() = default;
    VariantText(const VariantText&) = delete;
    VariantText& operator=(const VariantText&) = delete;
    VariantText(VariantText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    VariantText& operator=(VariantText&& other) noexcept
    {
        Swap(other);
        other.Reset();
        return *this;
    }
    ~VariantText() { Reset(); }

    explicit operator bool() const { return block_ != nullptr; }
    // Empty without a block.
    std::wstring_view View() const { return block_ ? std::wstring_view(Chars(), block_->size) : std::wstring_view(); }
    // Null-terminated; a null pointer without a block.
    const wchar_t* Chars() const { return block_ ? reinterpret_cast<const wchar_t*>(block_ + 1) : nullptr; }
    size_t size() const { return block_ ? block_->size : 0; }
    bool empty() const { return size() == 0; }

    // Writes into the block it has when the text fits, else makes one.
    void Assign(std::wstring_view text);
    // Inline: every value destroyed asks, and most hold no text.
    void Reset()
    {
        if (OwnsBlock())
            ::operator delete(block_);
        block_ = nullptr;
    }
    void Swap(VariantText& other) noexcept { std::swap(block_, other.block_); }

private:
    struct Header {
        size_t size;
        size_t room;  // characters, the null after them not counted
    };
    // The shared block of every empty text: never written, never freed.
    struct EmptyBlock {
        Header header;
        wchar_t null;
    };
    static const EmptyBlock kEmptyBlock;

    bool OwnsBlock() const { return block_ != nullptr && block_ != &kEmptyBlock.header; }

    Header* block_ = nullptr;
};

} // namespace zk
