#include "zk/xml/xml_tree_node.h"

#include "zk/xml/xml_element.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>

namespace zk {
namespace {

wchar_t FoldCase(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

} // namespace

bool XmlNamesEqual(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

XmlElement::~XmlElement()
{
    // Named by an owned block, which goes with the rest.
    XmlParsedDocument* const document = Source();
    const uint32_t released = ReleaseHeld();
    if (released > 0)
        document->RemoveOtherUsers(released);
}

uint32_t XmlElement::ReleaseHeld()
{
    uint32_t released = 0;
    if (content != nullptr) {
        // Children that other handles still hold survive as top elements.
        // The tree is long out of the cache when it goes. A parse lays out
        // its elements in the order this walk visits them, apart from the
        // rest of its memory: the memory a little ahead of each is fetched,
        // whatever element it holds, as few child arrays are long enough to
        // look ahead far in. A long one is fetched ahead too: it lies after
        // all the elements it names.
        constexpr size_t kBytesAhead = 2048;
        constexpr size_t kChildrenAhead = 32;
        const XmlArray<XmlElement*>& children = content->children;
        const size_t count = children.size();
        const XmlParsedDocument* const source = Source();
        for (size_t i = 0; i < count; ++i) {
            XmlElement* const child = children[i];
            if (i % 8 == 0 && i + kChildrenAhead < count)
                __builtin_prefetch(&children[i + kChildrenAhead]);
            const auto* const ahead = reinterpret_cast<const char*>(child) + kBytesAhead;
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            // A child that owns texts names its document through them.
            if (source != nullptr && (child->home == source || (child->ownsTexts && child->Source() == source)) &&
                child->references.load(std::memory_order_acquire) == 1) {
                // Most of a parsed list's elements hold nothing but attributes.
                if (child->HoldsAnything())
                    released += child->ReleaseHeld();
                ++released;
                continue;
            }
            child->parent = nullptr;
            // Takes over the content's handle and lets it go.
            XmlTreeNode handle;
            handle.element_ = child;
        }
        if (contentInDocument)
            content->~XmlContent();
        else
            delete content;
    }
    // The element is gone after this: what it points to is freed without
    // writing to it, as a written line goes back to memory for nothing.
    for (OwnedBlock* block = ownsTexts ? static_cast<OwnedBlock*>(home) : nullptr; block != nullptr;) {
        OwnedBlock* const before = block->before;
        ::operator delete(block);
        block = before;
    }
    if (attributes.OwnsMemory())
        attributes.Clear();
    return released;
}

void* XmlBlockMemory::AllocateBlock(size_t size)
{
    constexpr size_t kBlockSize = 64 * 1024;
    static_assert(alignof(XmlElement) <= alignof(void*) && alignof(XmlAttribute) <= alignof(void*));
    capacity_ = std::max(kBlockSize, size);
    block_ = lender_.Lend(capacity_);
    if (block_ == nullptr) {
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(capacity_));
        block_ = blocks_.back().get();
    }
    used_ = size;
    return block_;
}

wchar_t* XmlParsedDocument::AllocateText(size_t characters)
{
    constexpr size_t kBlockCharacters = 32 * 1024;
    if (characters > textLeft_) {
        // A long text gets a block of its own; the open block stays open.
        // It is never lent: a long value says nothing of how the tree
        // outgrows its text.
        if (characters > kBlockCharacters / 4) {
            lastText_ = nullptr;
            textBlocks_.push_back(std::make_unique_for_overwrite<wchar_t[]>(characters));
            return textBlocks_.back().get();
        }
        textFree_ = NewTextBlock(kBlockCharacters);
        textLeft_ = kBlockCharacters;
    }
    lastText_ = textFree_;
    textFree_ += characters;
    textLeft_ -= characters;
    return lastText_;
}

wchar_t* XmlParsedDocument::NewTextBlock(size_t characters)
{
    if (std::byte* const lent = lent_.Lend(characters * sizeof(wchar_t)))
        return reinterpret_cast<wchar_t*>(lent);
    textBlocks_.push_back(std::make_unique_for_overwrite<wchar_t[]>(characters));
    return textBlocks_.back().get();
}

void XmlParsedDocument::GiveBackText(size_t characters)
{
    if (lastText_ == nullptr)
        return;
    textFree_ -= characters;
    textLeft_ += characters;
}

void XmlElement::Destroy(XmlElement* element)
{
    XmlParsedDocument* document = element->Source();
    if (document == nullptr) {
        delete element;
        return;
    }
    // The element's memory is the document's: the document goes after it.
    element->~XmlElement();
    XmlParsedDocument::RemoveUser(document);
}

XmlContent& XmlElement::MutableContent()
{
    if (content == nullptr)
        content = new XmlContent;
    return *content;
}

XmlText XmlElement::Own(std::wstring_view text)
{
    // Enough for the name and three short attributes of a typical element.
    constexpr size_t kBlockCharacters = 64;
    const size_t needed = text.size() + 1;
    size_t left = ownedLeft;
    if (needed > left) {
        // A text longer than a block gets a block of its own, used up at once.
        left = std::max(needed, kBlockCharacters);
        auto* const block = static_cast<OwnedBlock*>(::operator new(sizeof(OwnedBlock) + left * sizeof(wchar_t)));
        block->before = ownsTexts ? static_cast<OwnedBlock*>(home) : nullptr;
        block->source = Source();
        block->characters = left;
        home = block;
        ownsTexts = true;
    }
    auto* const blocks = static_cast<OwnedBlock*>(home);
    wchar_t* const free = blocks->Text() + (blocks->characters - left);
    text.copy(free, text.size());
    free[text.size()] = L'\0';
    ownedLeft = static_cast<uint16_t>(left - needed);
    return {free, text.size()};
}

XmlTreeNode::XmlTreeNode(XmlElement* element) noexcept : element_(element)
{
    if (element_ != nullptr)
        element_->references.fetch_add(1, std::memory_order_relaxed);
}

XmlTreeNode XmlTreeNode::Adopt(XmlElement* fresh) noexcept
{
    // Nobody else counts yet: a plain store does, without a locked add.
    fresh->references.store(1, std::memory_order_relaxed);
    XmlTreeNode node;
    node.element_ = fresh;
    return node;
}

XmlTreeNode::XmlTreeNode(const XmlTreeNode& other) noexcept : XmlTreeNode(other.element_) {}

XmlTreeNode::XmlTreeNode(XmlTreeNode&& other) noexcept : element_(other.element_)
{
    other.element_ = nullptr;
}

XmlTreeNode& XmlTreeNode::operator=(const XmlTreeNode& other) noexcept
{
    if (element_ != other.element_) {
        XmlElement* kept = other.element_;
        if (kept != nullptr)
            kept->references.fetch_add(1, std::memory_order_relaxed);
        Release();
        element_ = kept;
    }
    return *this;
}

XmlTreeNode& XmlTreeNode::operator=(XmlTreeNode&& other) noexcept
{
    if (this != &other) {
        Release();
        element_ = other.element_;
        other.element_ = nullptr;
    }
    return *this;
}

XmlTreeNode::~XmlTreeNode()
{
    Release();
}

void XmlTreeNode::Release() noexcept
{
    // The last handle sees every change the others made before letting go.
    // When it is the only one no other thread can add a handle, so the
    // locked subtraction is needed only while others share the element.
    if (element_ != nullptr && (element_->references.load(std::memory_order_acquire) == 1 ||
                                element_->references.fetch_sub(1, std::memory_order_acq_rel) == 1))
        XmlElement::Destroy(element_);
    element_ = nullptr;
}

XmlTreeNode XmlTreeNode::CreateElement(std::wstring_view name)
{
    auto* element = new XmlElement;
    element->name = element->Own(name);
    return Adopt(element);
}

std::wstring_view XmlTreeNode::GetName() const
{
    return element_ == nullptr ? std::wstring_view() : element_->name.View();
}

bool XmlTreeNode::IsDeclaration() const
{
    return element_ != nullptr && element_->declaration;
}

XmlTreeNode XmlTreeNode::GetParent() const
{
    return XmlTreeNode(element_ == nullptr ? nullptr : element_->parent);
}

int XmlTreeNode::CountChildren(std::wstring_view name) const
{
    if (element_ == nullptr)
        return 0;
    int count = 0;
    for (const XmlElement* child : element_->Content().children) {
        if (XmlNamesEqual(child->name.View(), name))
            ++count;
    }
    return count;
}

XmlTreeNode XmlTreeNode::GetChild(std::wstring_view name, int& position) const
{
    if (element_ == nullptr || position < 0)
        return {};
    const auto& children = element_->Content().children;
    for (size_t i = static_cast<size_t>(position); i < children.size(); ++i) {
        if (XmlNamesEqual(children[i]->name.View(), name)) {
            position = static_cast<int>(i) + 1;
            return XmlTreeNode(children[i]);
        }
    }
    return {};
}

XmlTreeNode XmlTreeNode::GetChildAt(std::wstring_view name, int n) const
{
    if (element_ == nullptr || n < 0)
        return {};
    for (XmlElement* child : element_->Content().children) {
        if (XmlNamesEqual(child->name.View(), name) && n-- == 0)
            return XmlTreeNode(child);
    }
    return {};
}

int XmlTreeNode::GetChildCount() const
{
    return element_ == nullptr ? 0 : static_cast<int>(element_->Content().children.size());
}

XmlTreeNode XmlTreeNode::GetChildByIndex(int index) const
{
    if (element_ == nullptr || index < 0 || index >= GetChildCount())
        return {};
    return XmlTreeNode(element_->Content().children[index]);
}

std::optional<std::wstring_view> XmlTreeNode::GetAttribute(std::wstring_view name, int& position) const
{
    if (element_ == nullptr || position < 0)
        return std::nullopt;
    const auto& attributes = element_->attributes;
    for (size_t i = static_cast<size_t>(position); i < attributes.size(); ++i) {
        if (XmlNamesEqual(attributes[i].name.View(), name)) {
            position = static_cast<int>(i) + 1;
            if (attributes[i].value.IsNull())
                return std::nullopt;
            return attributes[i].value.View();
        }
    }
    return std::nullopt;
}

std::optional<std::wstring_view> XmlTreeNode::GetAttribute(std::wstring_view name) const
{
    int position = 0;
    return GetAttribute(name, position);
}

int XmlTreeNode::GetAttributeCount() const
{
    return element_ == nullptr ? 0 : static_cast<int>(element_->attributes.size());
}

std::optional<std::wstring_view> XmlTreeNode::GetAttributeName(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return std::nullopt;
    return element_->attributes[index].name.View();
}

std::optional<std::wstring_view> XmlTreeNode::GetAttributeValue(int index) const
{
    if (index < 0 || index >= GetAttributeCount() || element_->attributes[index].value.IsNull())
        return std::nullopt;
    return element_->attributes[index].value.View();
}

int XmlTreeNode::GetTextCount() const
{
    return element_ == nullptr ? 0 : static_cast<int>(element_->Content().texts.size());
}

std::optional<std::wstring_view> XmlTreeNode::GetText(int index) const
{
    if (index < 0 || index >= GetTextCount())
        return std::nullopt;
    return element_->Content().texts[index].View();
}

int XmlTreeNode::GetClearSectionCount() const
{
    return element_ == nullptr ? 0 : static_cast<int>(element_->Content().clears.size());
}

std::optional<XmlClearSection> XmlTreeNode::GetClearSection(int index) const
{
    if (index < 0 || index >= GetClearSectionCount())
        return std::nullopt;
    const auto& clear = element_->Content().clears[index];
    return XmlClearSection{clear.value.View(), &kXmlClearTags[clear.tag]};
}

int XmlTreeNode::GetEntryCount() const
{
    if (element_ == nullptr)
        return 0;
    const XmlContent& content = element_->Content();
    return static_cast<int>(content.children.size() + content.texts.size() + content.clears.size() +
                            element_->attributes.size());
}

XmlTreeNode XmlTreeNode::AddChild(std::wstring_view name)
{
    auto* child = new XmlElement;
    child->name = child->Own(name);
    child->parent = element_;
    XmlContent& content = element_->MutableContent();
    if (!content.order.empty())
        content.order.push_back(static_cast<uint32_t>(content.children.size() * 4 + kOrderChild));
    // The content's handle; nobody else counts yet.
    child->references.store(1, std::memory_order_relaxed);
    content.children.push_back(child);
    return XmlTreeNode(child);
}

void XmlTreeNode::AddAttribute(std::wstring_view name, std::optional<std::wstring_view> value)
{
    XmlAttribute attribute{element_->Own(name), {}};
    if (value)
        attribute.value = element_->Own(*value);
    element_->attributes.push_back(attribute);
}

void XmlTreeNode::AddText(std::wstring_view text)
{
    const XmlText owned = element_->Own(text);
    XmlContent& content = element_->MutableContent();
    content.OrderChildren();
    content.order.push_back(static_cast<uint32_t>(content.texts.size() * 4 + kOrderText));
    content.texts.push_back(owned);
}

} // namespace zk
