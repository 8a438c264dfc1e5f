#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZIV {

// Texts in drive records are fixed fields of Windows-1252 bytes, NUL-padded
// and not terminated when full; lengths count bytes.

// Reads up to the first NUL or n bytes, leaving out control bytes below 32.
std::wstring FieldToText(const uint8_t* bytes, size_t n);

// Writes the text's bytes, at most n, and pads a shorter text with NUL. A
// character the code page lacks becomes "?".
void CopyToCharBuffer(std::wstring_view text, uint8_t* buffer, size_t n);

} // namespace ZIV
