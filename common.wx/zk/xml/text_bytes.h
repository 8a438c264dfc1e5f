#pragma once

#include <string>
#include <string_view>

namespace zk {

enum class TextFileEncoding { kUtf16Le, kUtf8, kWindows1252 };

// How a plain text file without a stated encoding is read: a byte-order mark
// decides (FF FE UTF-16LE, EF BB BF UTF-8); without one, UTF-16LE when zero
// bytes sit in the odd positions, UTF-8 when the bytes are valid UTF-8, else
// Windows-1252. bomSize receives the length of the mark to skip.
TextFileEncoding DetectTextFileEncoding(std::string_view bytes, size_t& bomSize);

// The file's text in the encoding detected above, without its mark.
std::wstring DecodeTextFile(std::string_view bytes);

// Surrogate pairs become one character; unpaired surrogates and a trailing
// odd byte become U+FFFD.
std::wstring DecodeUtf16Le(std::string_view bytes);
// The same into out, which holds bytes.size() / 2 + 1 characters; answers
// how many it wrote. sawNul tells whether a NUL character was among them.
size_t DecodeUtf16LeInto(std::string_view bytes, wchar_t* out, bool* sawNul = nullptr);
// Characters beyond U+FFFF become surrogate pairs.
std::string EncodeUtf16Le(std::wstring_view text);
// The same, appended to bytes.
void AppendUtf16Le(std::string& bytes, std::wstring_view text);
// Bytes the code page leaves undefined keep their own value.
std::wstring DecodeWindows1252(std::string_view bytes);

} // namespace zk
