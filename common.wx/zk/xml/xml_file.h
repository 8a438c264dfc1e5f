#pragma once

#include "zk/platform/file_read.h"
#include "zk/xml/xml_error.h"
#include "zk/xml/xml_tree_node.h"

#include <string>
#include <string_view>

namespace zk {

// Reads a plain XML file (layouts, overlays, choices) in the encoding that
// DetectTextFileEncoding finds and parses it as ParseXmlString does. A file
// that cannot be read (missing, no permission, not a regular file, too large)
// is kFileNotFound; result.read tells which. Bytes that are no UTF-8 read as
// U+FFFD, and the log warns of them with the first one's offset.
XmlTreeNode ParseXmlFile(const std::wstring& path, std::wstring_view expectedRoot, XmlParseResult& result);

// Writes the node in the program's own form: UTF-16LE with a byte-order
// mark, no XML declaration. The old file stays as it was when writing fails.
XmlError SaveXmlDocument(const std::wstring& path, const XmlTreeNode& node);

} // namespace zk
