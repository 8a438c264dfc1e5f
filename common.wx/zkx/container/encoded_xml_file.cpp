#include "zkx/container/encoded_xml_file.h"

#include "zk/text_encoding/utf8.h"
#include "zk/xml/malformed_text_warning.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <string>
#include <utility>

namespace zkx {

EncodedXMLFile::EncodedXMLFile(const EncodedFileHeader& header) : header_(header)
{
    Reset();
}

void EncodedXMLFile::Reset()
{
    root_ = zk::XmlTreeNode::CreateElement(header_.GetRootName().ToStdWstring());
    root_.AddAttribute(header_.GetAttributeName().ToStdWstring(), header_.GetKindName().ToStdWstring());
}

EncodedFileResult EncodedXMLFile::Read(const wxString& path)
{
    // Read and parsed as UTF-8: a large document opens at a fraction of its
    // wide text's memory.
    std::string text;
    firstMalformedByte_ = zk::kNoMalformedByte;
    if (const auto result = ReadEncodedFileUtf8(path, header_, text, &firstMalformedByte_); !result.Ok()) {
        Reset();
        return result;
    }
    zk::WarnOfMalformedText(path.ToStdWstring(), firstMalformedByte_);
    zk::XmlParseResult parsed;
    zk::XmlTreeNode node = zk::ParseXmlUtf8Text(std::move(text), header_.GetRootName().ToStdWstring(), parsed);
    if (parsed.code == zk::XmlError::kNone) {
        root_ = std::move(node);
        return {};
    }
    if (parsed.code == zk::XmlError::kUnmatchedEndTag && !node.IsEmpty())
        root_ = std::move(node);
    else
        Reset();
    errorLine_ = parsed.line;
    errorColumn_ = parsed.column;
    return {EncodedFileCode::kXmlError, static_cast<uint32_t>(parsed.code)};
}

EncodedFileResult EncodedXMLFile::Write(const wxString& path) const
{
    // Encoded straight from the tree: a document is megabytes of text, not
    // worth holding wide and then once more as a wxString.
    const std::string bytes = zk::EncodeXmlDocument(root_);
    return WriteEncodedEntry(path, header_, {bytes});
}

EncodedXMLWriter::EncodedXMLWriter(const EncodedFileHeader& header) : header_(header)
{
    text_.StartElement(header_.GetRootName().ToStdWstring());
    text_.Attribute(header_.GetAttributeName().ToStdWstring(), header_.GetKindName().ToStdWstring());
}

EncodedFileResult EncodedXMLWriter::Write(const wxString& path)
{
    text_.EndElement();
    return WriteEncodedEntry(path, header_, text_.Bytes().Pieces());
}

} // namespace zkx
