#include "zk/xml/xml_file.h"

#include "zk/platform/atomic_file.h"
#include "zk/text_encoding.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <fstream>
#include <iterator>

namespace zk {

XmlTreeNode ParseXmlFile(const std::wstring& path, std::wstring_view expectedRoot, XmlParseResult& result)
{
    result = {};
    std::ifstream file(WideToUtf8(path), std::ios::binary);
    if (!file) {
        result.code = XmlError::kFileNotFound;
        return {};
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        result.code = XmlError::kFileNotFound;
        return {};
    }
    return ParseXmlBytes(bytes, expectedRoot, result);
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
