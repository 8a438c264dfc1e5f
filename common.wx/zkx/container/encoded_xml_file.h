#pragma once

#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_tree_node.h"
#include "zk/xml/xml_writer.h"
#include "zkx/container/encoded_file.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace zkx {

// An XML document kept in a container file: the root element is named by
// the descriptor and carries the kind name in its kind attribute.
class EncodedXMLFile {
public:
    explicit EncodedXMLFile(const EncodedFileHeader& header);

    // A fresh document: the root with its kind attribute and nothing else.
    void Reset();
    // Any failure but an unmatched end tag leaves a fresh document; that one
    // keeps the tree it parsed and still reports kXmlError. Bytes of the text
    // that are no UTF-8 read as U+FFFD, and the log warns of them.
    EncodedFileResult Read(const wxString& path);
    EncodedFileResult Write(const wxString& path) const;

    const EncodedFileHeader& GetHeader() const { return header_; }
    const zk::XmlTreeNode& GetRoot() const { return root_; }
    zk::XmlTreeNode& GetRoot() { return root_; }
    // Where the last XML error was found; 0 when none.
    int32_t GetErrorLine() const { return errorLine_; }
    int32_t GetErrorColumn() const { return errorColumn_; }
    // The entry offset of the first byte of the last read that is no UTF-8;
    // zk::kNoMalformedByte when there was none.
    size_t GetFirstMalformedByte() const { return firstMalformedByte_; }

private:
    EncodedFileHeader header_;
    zk::XmlTreeNode root_;
    int32_t errorLine_ = 0;
    int32_t errorColumn_ = 0;
    size_t firstMalformedByte_ = zk::kNoMalformedByte;
};

// The same file with its text made while it is written, for documents too
// large to build as a tree first: the root element is open from the start
// and the caller writes what goes inside it.
class EncodedXMLWriter {
public:
    explicit EncodedXMLWriter(const EncodedFileHeader& header);

    zk::XmlTextOutput& Content() { return text_; }
    // Ends the root and writes the file.
    EncodedFileResult Write(const wxString& path);

private:
    EncodedFileHeader header_;
    zk::XmlTextOutput text_;
};

} // namespace zkx
