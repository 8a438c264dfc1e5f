#pragma once

#include "zk/xml/xml_output.h"
#include "zk/xml/xml_tree_node.h"

#include <string>
#include <vector>

namespace zk {

// The bytes of a document in the program's own form: UTF-16LE with a
// byte-order mark, the node's text as XmlTreeNode::ToXmlText writes it.
std::string EncodeXmlDocument(const XmlTreeNode& node);

// The same bytes written element by element, with no tree in between: a
// document of megabytes is made once instead of built, measured and printed.
// An element nothing went into ends as "/>", as in the tree's text.
class XmlTextOutput : public XmlOutput {
public:
    XmlTextOutput();

    void StartElement(std::wstring_view name) override;
    void Attribute(std::wstring_view name, std::wstring_view value) override;
    void EndElement() override;
    // A kept element with all it holds, where the next element would go.
    void WriteElement(const XmlTreeNode& element);
    // The document's bytes, taken once after the last element ended.
    std::string TakeBytes();

private:
    void CloseStartTag();

    std::string bytes_;
    size_t used_ = 0;
    // The names of the open elements, kept for their end tags.
    std::vector<std::wstring> open_;
    size_t depth_ = 0;
    bool startTagOpen_ = false;
};

} // namespace zk
