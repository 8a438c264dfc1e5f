#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace emu_host {

// A whole unsigned number: decimal, or hexadecimal after "0x". Nothing for
// any other text (signs, spaces, other prefixes, a value beyond 64 bits).
std::optional<uint64_t> ParseUnsigned(std::string_view text);
// A whole number as ParseUnsigned, or its negative after "-", within
// [min, max]; nothing outside.
std::optional<int64_t> ParseSigned(std::string_view text, int64_t min, int64_t max);
// Two hexadecimal digits.
std::optional<uint8_t> ParseHexByte(std::string_view text);
// A decimal number with a point, in the "C" locale; nothing for words such
// as "inf" or "nan".
std::optional<double> ParseDecimal(std::string_view text);

} // namespace emu_host
