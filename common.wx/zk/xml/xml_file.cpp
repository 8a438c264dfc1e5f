#include "zk/xml/xml_file.h"

#include "zk/platform/atomic_file.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/malformed_text_warning.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <utility>

namespace zk {

XmlTreeNode ParseXmlFile(const std::wstring& path, std::wstring_view expectedRoot, XmlParseResult& result)
{
    result = {};
    // The UTF-8 survey looks at each piece of the file as it arrives, while
    // it is in the cache, not at the whole file once more after the read.
    // Bytes behind a UTF-16LE mark need none.
    FileBytes bytes;
    Utf8Survey survey;
    bool utf16 = false;
    const auto look = [&](std::string_view arrived) {
        if (arrived.size() < kUtf16LeMark.size())
            return;
        utf16 = arrived.starts_with(kUtf16LeMark);
        if (!utf16)
            survey.Look(arrived, false);
    };
    const FileReadResult read = ReadWholeFileInPieces(WideToUtf8(path), bytes, look);
    if (read != FileReadResult::kRead) {
        // The parser's one code for a file it cannot take; read says why.
        result.code = XmlError::kFileNotFound;
        result.read = read;
        return {};
    }
    if (!utf16)
        survey.Look(bytes.View(), true);
    XmlTreeNode node = ParseOwnedXmlBytes(std::move(bytes), survey, expectedRoot, result);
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
