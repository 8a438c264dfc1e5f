#pragma once

#include "zk/xml/xml_output.h"
#include "zk/xml/xml_tree_node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// The bytes of a document in the program's own form: UTF-16LE with a
// byte-order mark, the node's text as XmlTreeNode::ToXmlText writes it.
std::string EncodeXmlDocument(const XmlTreeNode& node);

// Bytes kept in pieces of a megabyte or more, so a growing document is never
// copied or cleared.
class ByteChunks {
public:
    // Room for at least that many bytes after those kept.
    char* Reserve(size_t bytes);
    // Keeps the bytes of the last room up to end.
    void Commit(const char* end);
    size_t Size() const { return size_; }
    std::vector<std::string_view> Pieces() const;

private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        size_t capacity = 0;
        size_t used = 0;
    };
    std::vector<Chunk> chunks_;
    size_t size_ = 0;
};

enum class XmlTextEncoding {
    // With a byte-order mark, as EncodeXmlDocument: the program's own files.
    kUtf16Le,
    // Without a mark, each control character XML cannot hold as its
    // picture (PictureXmlForbiddenControls): plain XML files.
    kPlainUtf8,
};

// The same bytes written element by element, with no tree in between: a
// document of megabytes is made once instead of built, measured and printed.
// An element nothing went into ends as "/>", as in the tree's text.
class XmlTextOutput : public XmlOutput {
public:
    explicit XmlTextOutput(XmlTextEncoding encoding = XmlTextEncoding::kUtf16Le);

    void StartElement(std::wstring_view name) override;
    void Attribute(std::wstring_view name, std::wstring_view value) override;
    void EndElement() override;
    // A kept element with all it holds, where the next element would go.
    void WriteElement(const XmlTreeNode& element);
    // The document's bytes so far, in order.
    const ByteChunks& Bytes() const { return bytes_; }

private:
    void CloseStartTag();
    // Calls write with the sink of the output's encoding.
    template <typename Write>
    void Encoded(Write write);

    XmlTextEncoding encoding_;
    ByteChunks bytes_;
    // The names of the open elements, kept for their end tags.
    std::vector<std::wstring> open_;
    size_t depth_ = 0;
    bool startTagOpen_ = false;
};

} // namespace zk
