/*
 * Builds a tree from start and end calls with a stack of open nodes, whose last one takes the next
 * child or attribute; the caller's parent lies at the bottom.
 */
#include "zk/xml/xml_output.h"

#include <utility>

namespace zk {

XmlTreeOutput::XmlTreeOutput(XmlTreeNode parent)
{
    open_.push_back(std::move(parent));
}

void XmlTreeOutput::StartElement(std::wstring_view name)
{
    XmlTreeNode child = open_.back().AddChild(name);
    open_.push_back(std::move(child));
}

void XmlTreeOutput::Attribute(std::wstring_view name, std::wstring_view value)
{
    open_.back().AddAttribute(name, value);
}

void XmlTreeOutput::EndElement()
{
    // The parent handed in stays open.
    if (open_.size() > 1)
        open_.pop_back();
}

} // namespace zk
