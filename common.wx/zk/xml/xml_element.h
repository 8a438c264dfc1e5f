#pragma once

// The element data behind XmlTreeNode, shared by the node, parser and writer.

#include "zk/xml/xml_lent_text.h"
#include "zk/xml/xml_tree_node.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

namespace zk {

// A text held by an element: a view into the parsed document or into a copy
// the element owns. A null data pointer is "no text" (an absent value).
// Packed into 12 bytes, as a parsed list holds several per element; no
// text comes near 4 G characters (files are read up to a few hundred MB).
struct [[gnu::packed]] alignas(4) XmlText {
    const wchar_t* data = nullptr;
    uint32_t size = 0;

    XmlText() = default;
    XmlText(const wchar_t* text, size_t length) : data(text), size(static_cast<uint32_t>(length)) {}

    bool IsNull() const { return data == nullptr; }
    std::wstring_view View() const { return {data == nullptr ? L"" : data, size}; }
};

struct XmlAttribute {
    XmlText name;
    XmlText value;
};

struct XmlClearEntry {
    XmlText value;
    uint8_t tag = 0;
};

// The document order of content: index * 4 + kind.
enum XmlOrderKind : uint32_t { kOrderChild = 0, kOrderText = 2, kOrderClear = 3 };

// Memory handed out in order from large blocks and released with them all
// at once; the blocks are lent by the parse's text where it can.
class XmlBlockMemory {
public:
    explicit XmlBlockMemory(XmlLentText& lender) : lender_(lender) {}
    XmlBlockMemory(const XmlBlockMemory&) = delete;
    XmlBlockMemory& operator=(const XmlBlockMemory&) = delete;

    // Inlined: the parse takes a few pieces for every element.
    [[gnu::always_inline]] void* Allocate(size_t size)
    {
        size = Aligned(size);
        if (used_ + size > capacity_) [[unlikely]]
            return AllocateBlock(size);
        void* const memory = block_ + used_;
        used_ += size;
        return memory;
    }
    // The open block's free memory when it holds size bytes, null otherwise.
    // The parse writes an element's items there as it reads them; the next
    // Allocate of their size hands out that same memory, as long as nothing
    // else was allocated in between.
    [[gnu::always_inline]] void* Room(size_t size)
    {
        return used_ + size <= capacity_ ? block_ + used_ : nullptr;
    }
    // Hands out the first size bytes of the room Room showed, without
    // looking again.
    [[gnu::always_inline]] void TakeRoom(size_t size) { used_ += Aligned(size); }

private:
    // Elements and their arrays need no more than a pointer's alignment.
    static size_t Aligned(size_t size) { return (size + alignof(void*) - 1) & ~(alignof(void*) - 1); }

    void* AllocateBlock(size_t size);

    XmlLentText& lender_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* block_ = nullptr;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

// What a parse leaves behind: the document text that parsed names and values
// point into, or the UTF-8 text it lent to its memory, and the memory of the
// parsed elements. It lives while the parse runs or any of its elements
// does. Its elements may be let go on different threads, so the count of its
// users is atomic.
class XmlParsedDocument {
public:
    // A document whose texts the parse decodes into its own memory.
    XmlParsedDocument() : data_(nullptr), size_(0) {}
    // The same, parsing UTF-8 text that it lends to its memory.
    explicit XmlParsedDocument(std::string utf8) : lent_(std::move(utf8)), data_(nullptr), size_(0) {}
    explicit XmlParsedDocument(std::wstring text) : text_(std::move(text)), data_(text_.data()), size_(text_.size()) {}
    // Text a decoder wrote, a NUL behind its size characters.
    XmlParsedDocument(std::unique_ptr<wchar_t[]> text, size_t size)
        : decoded_(std::move(text)), data_(decoded_.get()), size_(size)
    {
    }

    void AddUser() { users_.fetch_add(1, std::memory_order_relaxed); }
    // While the parse runs nobody else holds the document: no locked add.
    void AddUserDuringParse() { users_.store(users_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
    static void RemoveUser(XmlParsedDocument* document)
    {
        // Users are only added during the parse: the last one is alone.
        if (document->users_.load(std::memory_order_acquire) == 1 ||
            document->users_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete document;
    }

    // Users let go of together by one that stays a user, so never the last.
    void RemoveOtherUsers(uint32_t count) { users_.fetch_sub(count, std::memory_order_acq_rel); }

    wchar_t* Text() { return data_; }
    XmlLentText& LentText() { return lent_; }
    size_t Size() const { return size_; }
    // Elements with their contents and child arrays, which the freeing walk
    // reads, apart from the items it never reads (attributes, texts, the
    // content order): the walk then touches half the memory it would.
    XmlBlockMemory& ElementMemory() { return elements_; }
    XmlBlockMemory& ItemMemory() { return items_; }
    // Room for a decoded text of up to that many characters, released with
    // the document; GiveBackText returns what the last one did not use.
    wchar_t* AllocateText(size_t characters);
    void GiveBackText(size_t characters);

private:
    wchar_t* NewTextBlock(size_t characters);

    XmlLentText lent_;
    std::wstring text_;
    std::unique_ptr<wchar_t[]> decoded_;
    wchar_t* data_;
    size_t size_;
    XmlBlockMemory elements_{lent_};
    XmlBlockMemory items_{lent_};
    // Decoded texts packed end to end: no alignment beyond a character's.
    std::vector<std::unique_ptr<wchar_t[]>> textBlocks_;
    wchar_t* textFree_ = nullptr;
    size_t textLeft_ = 0;
    wchar_t* lastText_ = nullptr;
    std::atomic<uint32_t> users_{0};
};

// A growable array of plain items whose memory is either the document's
// (filled once by the parse, exactly sized) or its own (after an addition,
// four items or a power of two: the capacity follows from the size). Packed
// into 12 bytes: a parsed list holds several per element.
template <typename T>
class [[gnu::packed]] alignas(4) XmlArray {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= 4);

public:
    XmlArray() = default;
    XmlArray(const XmlArray&) = delete;
    XmlArray& operator=(const XmlArray&) = delete;
    ~XmlArray()
    {
        if (ownsMemory_)
            ::operator delete(data_);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool OwnsMemory() const { return ownsMemory_ != 0; }
    // Lets go of its own memory: empty after.
    void Clear()
    {
        if (ownsMemory_)
            ::operator delete(data_);
        data_ = nullptr;
        size_ = 0;
        ownsMemory_ = 0;
    }
    T& operator[](size_t index) { return data_[index]; }
    const T& operator[](size_t index) const { return data_[index]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void push_back(const T& item)
    {
        const bool full = size_ >= 4 && (size_ & (size_ - 1)) == 0;
        if (!ownsMemory_ || full)
            Grow();
        T* const data = data_;
        data[size_++] = item;
    }

    [[gnu::always_inline]] void Assign(const T* first, size_t count, XmlBlockMemory& memory)
    {
        if (count == 0)
            return;
        T* const data = static_cast<T*>(memory.Allocate(count * sizeof(T)));
        CopySmall(data, first, count * sizeof(T));
        Adopt(data, count);
    }
    // Items already in the document's memory.
    void Adopt(T* data, size_t count)
    {
        data_ = data;
        size_ = static_cast<uint32_t>(count);
    }

private:
    // Mostly a few dozen bytes, an element's attributes: in pieces of known
    // size the compiler copies in place, where a call would cost more than
    // the copy. The last piece may overlap the one before.
    [[gnu::always_inline]] static void CopySmall(void* to, const void* from, size_t bytes)
    {
        auto* const out = static_cast<std::byte*>(to);
        const auto* const in = static_cast<const std::byte*>(from);
        if (bytes > 128) {
            std::memcpy(out, in, bytes);
        } else if (bytes >= 16) {
            for (size_t i = 0; i + 16 < bytes; i += 16)
                std::memcpy(out + i, in + i, 16);
            std::memcpy(out + bytes - 16, in + bytes - 16, 16);
        } else if (bytes >= 8) {
            std::memcpy(out, in, 8);
            std::memcpy(out + bytes - 8, in + bytes - 8, 8);
        } else {
            // Items are at least four bytes.
            std::memcpy(out, in, 4);
            std::memcpy(out + bytes - 4, in + bytes - 4, 4);
        }
    }

    void Grow()
    {
        uint32_t capacity = 4;
        while (capacity <= size_)
            capacity *= 2;
        T* data = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (size_ > 0)
            std::memcpy(static_cast<void*>(data), data_, size_ * sizeof(T));
        if (ownsMemory_)
            ::operator delete(data_);
        data_ = data;
        ownsMemory_ = 1;
    }

    T* data_ = nullptr;
    uint32_t size_ : 31 = 0;
    uint32_t ownsMemory_ : 1 = 0;
};

// What an element holds between its tags. Kept apart from the element: most
// elements of a parameter list hold nothing but attributes.
struct XmlContent {
    // Each child counts as one handle of it.
    XmlArray<XmlElement*> children;
    XmlArray<XmlText> texts;
    XmlArray<XmlClearEntry> clears;
    // Empty while the content is children alone, as most is: they come in
    // their own order then, and nothing is held for it.
    XmlArray<uint32_t> order;

    // The children's order written out, before the first text or clear
    // section joins them.
    void OrderChildren()
    {
        if (order.empty()) {
            for (size_t i = 0; i < children.size(); ++i)
                order.push_back(static_cast<uint32_t>(i * 4 + kOrderChild));
        }
    }
};

// Laid out tightly: a parsed list holds an element per few dozen bytes of
// its file.
struct XmlElement {
    XmlText name;
    // Atomic: handles are copied and dropped on any thread.
    std::atomic<uint32_t> references{0};
    XmlElement* parent = nullptr;
    XmlArray<XmlAttribute> attributes;
    // Room left in the last of the owned blocks below: less than a block's
    // least size.
    uint16_t ownedLeft = 0;
    bool declaration : 1 = false;
    // The content lives in the document's memory, not in its own.
    bool contentInDocument : 1 = false;
    // home holds the owned blocks below, not the document.
    bool ownsTexts : 1 = false;
    // Null while the element holds nothing.
    XmlContent* content = nullptr;
    // Copies of the texts added to the element, packed into a few blocks
    // (a written document adds hundreds of thousands of short texts), the
    // last one first; each block starts with a header that names the
    // element's document, as the element no longer does.
    struct OwnedBlock {
        OwnedBlock* before;
        XmlParsedDocument* source;
        size_t characters;
        wchar_t* Text() { return reinterpret_cast<wchar_t*>(this + 1); }
    };
    // A parsed element's document, whose memory it lives in, until texts
    // are added to it; from then on the last of its owned blocks. One
    // pointer for both keeps a parsed element small.
    void* home = nullptr;

    XmlElement() = default;
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;
    ~XmlElement();
    XmlText Own(std::wstring_view text);
    // Set for parsed elements.
    XmlParsedDocument* Source() const
    {
        return ownsTexts ? static_cast<const OwnedBlock*>(home)->source : static_cast<XmlParsedDocument*>(home);
    }
    const XmlContent& Content() const
    {
        static const XmlContent kNothing;
        return content != nullptr ? *content : kNothing;
    }
    XmlContent& MutableContent();
    // Frees an element whose last handle is gone.
    static void Destroy(XmlElement* element);

private:
    // Whether the element holds memory beyond its parse's (or children).
    bool HoldsAnything() const { return content != nullptr || ownsTexts || attributes.OwnsMemory(); }
    // Frees what the element holds and the elements of its parse below it
    // that nobody else holds, without their destructors: their memory is the
    // document's. Answers how many of those went; the caller ends their uses
    // of the document in one step, not one per element. Only the element's
    // destructor, or nothing, may follow.
    uint32_t ReleaseHeld();
};
static_assert(sizeof(XmlElement) == 56 && sizeof(XmlContent) == 48, "a parsed list holds an element per line");

} // namespace zk
