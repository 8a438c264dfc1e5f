/*
 * Turns XML error codes into the text a user sees. The code's number indexes one fixed table, and
 * the overload for a whole parse result puts the cause of a failed file read before the table's
 * text.
 */
#include "zk/xml/xml_error.h"

#include <array>

namespace zk {

std::wstring XmlErrorText(int32_t code)
{
    // The order must follow the numbers of XmlError, since a code is used as the index as it
    // stands.
    static constexpr std::array<const wchar_t*, 22> kTexts{
        L"No error",
        L"Error: Unmatched end tag",
        L"Error: No XML data",
        L"Error: First token not start tag",
        L"Error: Missing start tag name",
        L"Error: Missing end tag name",
        L"Error: Unmatched quote",
        L"Error: Unmatched end tag",
        L"Error: Unmatched clear tag end",
        L"Error: Unexpected token found",
        L"Error: Invalid tag found",
        L"Error: No elements found",
        L"Error: File not found",
        L"Error: First Tag not found",
        L"Error: Unknown character entity",
        L"Error: unable to convert between UNICODE and MultiByte chars",
        L"Error: unable to open file for writing",
        L"Error: cannot write into file",
        L"Warning: Base64-string length is not a multiple of 4",
        L"Error: Base64-string contains an illegal character",
        L"Warning: Base64-string is truncated",
        L"Error: Base64 decode output buffer is too small",
    };
    // With 22 texts, -1 and 22 both answer "Unknown".
    if (code < 0 || code >= static_cast<int32_t>(kTexts.size()))
        return L"Unknown";
    return kTexts[code];
}

std::wstring XmlErrorText(XmlError code)
{
    return XmlErrorText(static_cast<int32_t>(code));
}

std::wstring XmlErrorText(const XmlParseResult& result)
{
    // kRead is the default when no read failed, so it keeps the table's text, as a missing file
    // does.
    if (result.code == XmlError::kFileNotFound && result.read != FileReadResult::kRead &&
        result.read != FileReadResult::kNotFound)
        return L"Error: " + FileReadResultText(result.read);
    return XmlErrorText(result.code);
}

} // namespace zk
