#pragma once

#include "zk/xml/xml_tree_node.h"

#include <string>

namespace zk {

// The bytes of a document in the program's own form: UTF-16LE with a
// byte-order mark, the node's text as XmlTreeNode::ToXmlText writes it.
std::string EncodeXmlDocument(const XmlTreeNode& node);

} // namespace zk
