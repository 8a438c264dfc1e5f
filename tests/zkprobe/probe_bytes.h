#pragma once

// Arguments that several probe areas read: hexadecimal byte strings and
// unsigned numbers (decimal, or hexadecimal with 0x).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zkprobe {

std::optional<std::vector<uint8_t>> HexBytes(const std::wstring& text);
std::optional<uint64_t> Number(const std::wstring& text, uint64_t limit);
// Two lower-case digits per byte.
std::wstring HexText(const uint8_t* bytes, size_t n);

} // namespace zkprobe
