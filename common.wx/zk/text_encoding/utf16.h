#pragma once

#include <string>
#include <string_view>

namespace zk {

// Surrogate pairs become one character; unpaired surrogates and a trailing
// odd byte become U+FFFD.
std::wstring DecodeUtf16Le(std::string_view bytes);
// The same into out, which holds bytes.size() / 2 + 1 characters; answers
// how many it wrote. sawNul tells whether a NUL character was among them.
size_t DecodeUtf16LeInto(std::string_view bytes, wchar_t* out, bool* sawNul = nullptr);
// The same characters as UTF-8 into out, which holds 3 * (bytes.size() / 2)
// + 3 bytes; answers how many bytes it wrote.
size_t DecodeUtf16LeToUtf8Into(std::string_view bytes, char* out, bool* sawNul = nullptr);
// Characters beyond U+FFFF become surrogate pairs.
std::string EncodeUtf16Le(std::wstring_view text);
// The same, appended to bytes.
void AppendUtf16Le(std::string& bytes, std::wstring_view text);
// The code units the text takes as UTF-16.
size_t Utf16Length(std::wstring_view text);
// One character as UTF-16LE at out, which has room for four bytes; answers
// the end. Surrogates and values beyond U+10FFFF become U+FFFD.
char* PutUtf16Le(char* out, wchar_t c);

} // namespace zk
