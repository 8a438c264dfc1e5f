#pragma once

#include <string>
#include <string_view>

namespace zk {

// The text in the narrow encoding of the thread's current C locale; a
// character that the encoding cannot hold becomes "?", so a line is never
// lost to one character.
std::string ToLocaleNarrow(std::wstring_view text);

} // namespace zk
