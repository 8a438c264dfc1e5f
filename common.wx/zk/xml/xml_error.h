#pragma once

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zk {

// The codes are part of the user's error messages and of saved reports, so
// their numbers never change. Codes 3, 6 and 10 are kept for their texts;
// 10 is also the answer to nesting deeper than the parser allows.
enum class XmlError : int32_t {
    kNone = 0,
    kUnmatchedEndTag = 1,
    kNoXmlData = 2,
    kFirstTokenNotStartTag = 3,
    kMissingStartTagName = 4,
    kMissingEndTagName = 5,
    kUnmatchedQuote = 6,
    kEndTagWithoutElement = 7,
    kUnmatchedClearTagEnd = 8,
    kUnexpectedToken = 9,
    kInvalidTag = 10,
    kNoElements = 11,
    kFileNotFound = 12,
    kFirstTagNotFound = 13,
    kUnknownEntity = 14,
    kConversionFailed = 15,
    kCannotOpenForWriting = 16,
    kCannotWrite = 17,
    kBase64LengthNotMultipleOf4 = 18,
    kBase64IllegalCharacter = 19,
    kBase64Truncated = 20,
    kBase64OutputTooSmall = 21,
};

// Line and column count from 1; both are 0 when no position applies.
struct XmlParseResult {
    XmlError code = XmlError::kNone;
    int32_t line = 0;
    int32_t column = 0;
    // Why a file read for the parse could not be taken in (kFileNotFound).
    FileReadResult read = FileReadResult::kRead;
    // Where the first byte that is no UTF-8 stood in the file's bytes; such
    // bytes read as U+FFFD and the parse goes on. kNoMalformedByte when none.
    size_t firstMalformedByte = kNoMalformedByte;
};

// "Unknown" for a code outside the table.
std::wstring XmlErrorText(int32_t code);
std::wstring XmlErrorText(XmlError code);
// The code's text, but for a file that exists and could not be read the
// cause ("not a regular file", "permission denied", "file too large").
std::wstring XmlErrorText(const XmlParseResult& result);

} // namespace zk
