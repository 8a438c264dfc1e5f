#include "zk/xml/xml_file.h"

#include "zk/platform/atomic_file.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/malformed_text_warning.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <utility>

namespace zk {

XmlTreeNode ParseXmlFile(const std::wstring& path, std::wstring_view expectedRoot, XmlParseResult& result)
{
    result = {};
    std::string bytes;
    const FileReadResult read = ReadWholeFile(WideToUtf8(path), bytes);
    if (read != FileReadResult::kRead) {
        // The parser's one code for a file it cannot take; read says why.
        result.code = XmlError::kFileNotFound;
        result.read = read;
        return {};
    }
    XmlTreeNode node = ParseOwnedXmlBytes(std::move(bytes), expectedRoot, result);
    WarnOfMalformedText(path, result.firstMalformedByte);
    return node;
}

XmlError SaveXmlDocument(const std::wstring& path, const XmlTreeNode& node)
{
    switch (WriteFileAtomically(path, EncodeXmlDocument(node))) {
    case AtomicWriteResult::kWritten:
        return XmlError::kNone;
    case AtomicWriteResult::kCannotCreate:
        return XmlError::kCannotOpenForWriting;
    case AtomicWriteResult::kCannotWrite:
        break;
    }
    return XmlError::kCannotWrite;
}

} // namespace zk
