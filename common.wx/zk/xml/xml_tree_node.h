#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zk {

struct XmlElement;
template <typename Source>
class XmlParser;

// The raw sections the parser keeps as written, in the order it tries them.
struct XmlClearTag {
    std::wstring_view opening;
    std::wstring_view closing;
};
inline constexpr XmlClearTag kXmlClearTags[] = {
    {L"<![CDATA[", L"]]>"},
    {L"<PRE>", L"</PRE>"},
    {L"<Script>", L"</Script>"},
    {L"<!--", L"-->"},
    {L"<!DOCTYPE", L">"},
};

struct XmlClearSection {
    std::wstring_view value;
    const XmlClearTag* tag = nullptr;
};

// A handle to shared element data: copies share the element, the last handle
// (a parent's entry counts as one) frees it. Element names and attribute
// names compare without regard to letter case. Texts handed out stay valid
// while the element lives. Handles may be copied and dropped on any thread
// (the count is atomic), so a tree can be handed from the thread that read
// it to another; what the tree holds belongs to one thread at a time.
class XmlTreeNode {
public:
    XmlTreeNode() noexcept = default;
    XmlTreeNode(const XmlTreeNode& other) noexcept;
    XmlTreeNode(XmlTreeNode&& other) noexcept;
    XmlTreeNode& operator=(const XmlTreeNode& other) noexcept;
    XmlTreeNode& operator=(XmlTreeNode&& other) noexcept;
    ~XmlTreeNode();

    // A new top element.
    static XmlTreeNode CreateElement(std::wstring_view name);

    bool IsEmpty() const { return element_ == nullptr; }
    // Empty for an empty handle and for the nameless top a parse may return.
    std::wstring_view GetName() const;
    bool IsDeclaration() const;
    // Empty handle for a top element.
    XmlTreeNode GetParent() const;

    int CountChildren(std::wstring_view name) const;
    // The first child named so at or after position (an index over all
    // children); position moves past it. Position stays when none is found.
    XmlTreeNode GetChild(std::wstring_view name, int& position) const;
    XmlTreeNode GetChildAt(std::wstring_view name, int n) const;
    int GetChildCount() const;
    XmlTreeNode GetChildByIndex(int index) const;

    // Attribute values are absent for attributes written without "=".
    std::optional<std::wstring_view> GetAttribute(std::wstring_view name, int& position) const;
    std::optional<std::wstring_view> GetAttribute(std::wstring_view name) const;
    int GetAttributeCount() const;
    std::optional<std::wstring_view> GetAttributeName(int index) const;
    std::optional<std::wstring_view> GetAttributeValue(int index) const;

    int GetTextCount() const;
    std::optional<std::wstring_view> GetText(int index) const;
    int GetClearSectionCount() const;
    std::optional<XmlClearSection> GetClearSection(int index) const;
    // Children, texts, clear sections and attributes together.
    int GetEntryCount() const;

    // Not on an empty handle.
    XmlTreeNode AddChild(std::wstring_view name);
    void AddAttribute(std::wstring_view name, std::optional<std::wstring_view> value);
    void AddText(std::wstring_view text);

    // The element and everything below it, indented by one blank per level,
    // without an XML declaration; "" for an empty handle.
    std::wstring ToXmlText() const;

    friend bool operator==(const XmlTreeNode& a, const XmlTreeNode& b) { return a.element_ == b.element_; }

private:
    template <typename Source>
    friend class XmlParser;
    friend class XmlWriter;
    friend std::string EncodeXmlDocument(const XmlTreeNode& node);
    friend class XmlTextOutput;
    friend struct XmlElement;
    explicit XmlTreeNode(XmlElement* element) noexcept;
    // The first handle of an element no other thread can see yet.
    static XmlTreeNode Adopt(XmlElement* fresh) noexcept;
    XmlElement* Element() const { return element_; }
    void Release() noexcept;

    XmlElement* element_ = nullptr;
};

// Case-insensitive name equality as element and attribute lookups use it.
bool XmlNamesEqual(std::wstring_view a, std::wstring_view b);

} // namespace zk
