#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// UTF-8 at the byte boundaries (console, UTF-8 files, command lines). Text
// inside the program is wide (UTF-32 on Linux).
std::string WideToUtf8(std::wstring_view text);
// One character as UTF-8 at out, which has room for four bytes; answers the
// end. Surrogates and values beyond U+10FFFF become U+FFFD, as in WideToUtf8.
char* PutUtf8(char* out, char32_t c);

// Malformed bytes and encoded surrogates each become U+FFFD, so a bad byte
// shows where it was instead of cutting the text.
std::wstring Utf8ToWide(std::string_view bytes);

inline constexpr size_t kMalformedUtf8 = static_cast<size_t>(-1);
inline constexpr size_t kNoMalformedByte = static_cast<size_t>(-1);
// Decodes into out, which holds bytes.size() characters, and answers how many
// it wrote. Malformed bytes become U+FFFD when replace is set; otherwise the
// first one answers kMalformedUtf8. nuls, when given, receives how many NUL
// characters were written; firstMalformed the offset of the first malformed
// byte, kNoMalformedByte when there is none.
size_t DecodeUtf8Into(std::string_view bytes, wchar_t* out, bool replace, size_t* nuls = nullptr,
                      size_t* firstMalformed = nullptr);

// Decodes the one character at bytes[pos] and moves pos past it, taking as
// many bytes as DecodeUtf8Into takes for it; a malformed sequence answers
// false and sets c to U+FFFD. pos must be inside bytes.
bool DecodeUtf8Character(std::string_view bytes, size_t& pos, char32_t& c);

// True when every byte belongs to a well-formed sequence (no overlong forms,
// surrogates or values beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// True when the bytes hold at least one well-formed sequence of two bytes or
// more: text that was meant as UTF-8, even where some of its bytes are not.
bool HoldsMultibyteUtf8(std::string_view bytes);

} // namespace zk
