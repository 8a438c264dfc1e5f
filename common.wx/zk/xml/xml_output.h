#pragma once

#include "zk/xml/xml_tree_node.h"

#include <string_view>
#include <vector>

namespace zk {

// Where a writer puts elements one after another: a tree to be kept, or the
// text of a document made while it is written (XmlTextOutput), so a format
// is written once whatever becomes of it. Attributes belong to the element
// started last, before anything goes inside it.
class XmlOutput {
public:
    virtual ~XmlOutput() = default;
    virtual void StartElement(std::wstring_view name) = 0;
    virtual void Attribute(std::wstring_view name, std::wstring_view value) = 0;
    virtual void EndElement() = 0;
};

// Appends the elements under a parent node.
class XmlTreeOutput : public XmlOutput {
public:
    explicit XmlTreeOutput(XmlTreeNode parent);

    void StartElement(std::wstring_view name) override;
    void Attribute(std::wstring_view name, std::wstring_view value) override;
    void EndElement() override;

private:
    std::vector<XmlTreeNode> open_;
};

} // namespace zk
