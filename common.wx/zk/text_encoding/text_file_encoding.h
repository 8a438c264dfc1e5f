#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

enum class TextFileEncoding { kUtf16Le, kUtf8, kWindows1252 };

// The byte-order marks a text file may start with.
inline constexpr std::string_view kUtf16LeMark{"\xFF\xFE", 2};
inline constexpr std::string_view kUtf8Mark{"\xEF\xBB\xBF", 3};

// How a plain text file without a stated encoding is read: a byte-order mark
// decides (FF FE UTF-16LE, EF BB BF UTF-8); without one, UTF-16LE only when
// NUL bytes fill a real share of the odd positions (a stray NUL is no
// evidence), UTF-8 when the bytes are valid UTF-8 or hold at least one
// well-formed multi-byte sequence (UTF-8 with some bad bytes), else
// Windows-1252. bomSize receives the length of the mark to skip.
TextFileEncoding DetectTextFileEncoding(std::string_view bytes, size_t& bomSize);

// The file's text in the encoding detected above, without its mark.
std::wstring DecodeTextFile(std::string_view bytes);

// Characters DecodeTextFileInto may write for these bytes, its closing NUL
// included.
size_t DecodedTextFileCapacity(std::string_view bytes);

// DecodeTextFile into out, detecting while decoding: one pass over the bytes
// for the usual files, more only for UTF-16LE without a mark or for bytes
// that are not UTF-8. A NUL follows the text; answers the text's length.
// sawNul, when given, tells whether the text itself holds a NUL. In UTF-8
// text each malformed sequence becomes U+FFFD, so the file stays readable;
// firstMalformed, when given, receives the offset in bytes of the first,
// kNoMalformedByte when there is none. statedUtf8 tells that the text names
// its encoding as UTF-8 (an XML declaration does), which counts as the mark.
size_t DecodeTextFileInto(std::string_view bytes, wchar_t* out, bool* sawNul = nullptr,
                          size_t* firstMalformed = nullptr, bool statedUtf8 = false);

} // namespace zk
