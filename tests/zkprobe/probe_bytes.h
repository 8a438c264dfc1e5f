#pragma once

// Byte and number arguments of the probe commands.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zkprobe {

// Pairs of hexadecimal digits, "0a1B"; nothing for an odd count or another
// character.
std::optional<std::vector<uint8_t>> ParseHexBytes(const std::wstring& text);
// A whole unsigned number in C notation (12, 0x1F, 017) up to limit.
std::optional<uint64_t> ParseNumber(const std::wstring& text, uint64_t limit);
// Two lower-case digits per byte.
std::wstring HexText(const uint8_t* bytes, size_t n);

} // namespace zkprobe
