#pragma once

// Arguments that several probe areas read: hexadecimal byte strings and
// unsigned numbers (decimal, or hexadecimal with 0x).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zkprobe {

std::optional<std::vector<uint8_t>> HexBytes(const std::wstring& text);
std::optional<uint64_t> Number(const std::wstring& text, uint64_t limit);

} // namespace zkprobe
