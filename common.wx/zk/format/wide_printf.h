#pragma once

#include <string>

namespace zk {

// swprintf into a text of whatever length the result needs, in the current
// locale.
std::wstring FormatWide(const wchar_t* format, ...);

} // namespace zk
