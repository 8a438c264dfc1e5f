#pragma once

// The element data behind XmlTreeNode, shared by the node, parser and writer.

#include "zk/xml/xml_tree_node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zk {

// A text held by an element: a view into the parsed document or into a copy
// the element owns. A null data pointer is "no text" (an absent value).
struct XmlText {
    const wchar_t* data = nullptr;
    size_t size = 0;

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

struct XmlElement {
    XmlText name;
    bool declaration = false;
    XmlElement* parent = nullptr;
    std::vector<XmlTreeNode> children;
    std::vector<XmlText> texts;
    std::vector<XmlClearEntry> clears;
    std::vector<XmlAttribute> attributes;
    std::vector<uint32_t> order;
    uint32_t references = 0;
    // The parsed document text that parsed views point into.
    std::shared_ptr<const std::wstring> source;
    std::vector<std::unique_ptr<wchar_t[]>> owned;

    ~XmlElement();
    XmlText Own(std::wstring_view text);
};

} // namespace zk
