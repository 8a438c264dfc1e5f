#pragma once

#include <string>
#include <string_view>

namespace zk {

// The single-byte code page of drive fields and old text files. Bytes the
// code page leaves undefined keep their own value.
std::wstring DecodeWindows1252(std::string_view bytes);
// The same into out, which holds bytes.size() characters.
void DecodeWindows1252Into(std::string_view bytes, wchar_t* out);

// Characters the code page cannot hold become "?"; unencodable, when given,
// receives how many did.
std::string EncodeWindows1252(std::wstring_view text, size_t* unencodable = nullptr);

} // namespace zk
