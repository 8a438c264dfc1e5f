/*
 * Defines the warning text and logs it with the file and the offset of its first malformed byte.
 */
#include "zk/xml/malformed_text_warning.h"

#include "zk/log/run_log.h"
#include "zk/text_encoding/utf8.h"

#include <string>

namespace zk {

namespace texts::xml {
zkx::ResText WarningMalformedUtf8(L"zkXml", L"warning.malformed.utf8",
                                  L"Warning: '$1' holds bytes that are no UTF-8, the first at byte $2; they read as "
                                  L"the character U+FFFD.");
} // namespace texts::xml

void WarnOfMalformedText(std::wstring_view file, size_t firstMalformedByte)
{
    // Returning here keeps the "no malformed byte" marker from being printed as an offset.
    if (firstMalformedByte == kNoMalformedByte)
        return;
    // The arguments follow the order of $1 and $2.
    LogMessage(texts::xml::WarningMalformedUtf8.Format2(file, std::to_wstring(firstMalformedByte)));
}

} // namespace zk
