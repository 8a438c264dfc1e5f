#pragma once

// The numbers a developer types into the lookup-table grids and lists:
// decimal, or hexadecimal after "0x"; a leading zero is no octal marker,
// so "010" is ten. Each answers nothing for text that is no number of its
// field, whole, and in its range.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace commissioning {

std::optional<uint32_t> ParseDeveloperWord(std::wstring_view text);
std::optional<uint16_t> ParseDeveloperHalfWord(std::wstring_view text);
// A finite value a single float holds, in the reader's own notation.
std::optional<float> ParseDeveloperFloat(std::wstring_view text);

struct ValueListResult {
    enum class Status { kOk, kInvalid, kTooMany, kTooFew } status = Status::kOk;
    // The first token that is no number, counted from 1.
    size_t position = 0;
    std::vector<uint32_t> values;
};

// A comma list of words: an empty token (between two commas, or blank) is
// 0, a trailing comma adds none. More than most tokens are too many; with
// exact set, fewer are too few. Any failure leaves values empty.
ValueListResult ParseValueList(std::wstring_view text, size_t most, bool exact);

} // namespace commissioning
