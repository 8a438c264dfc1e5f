#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

// A text of nothing but decimal digits, as field numbers, port numbers and
// address parts are written: its value when it is at most limit; none for an
// empty text, a sign, a blank or any other character, or a larger value.
std::optional<uint64_t> ParseDecimalDigits(std::wstring_view text, uint64_t limit);

} // namespace zk
