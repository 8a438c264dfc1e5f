#pragma once

#include <string>

namespace zk {

// The operating system's message for an error number (errno), without a
// trailing line break; empty when the system has no message for it.
std::wstring SystemErrorText(int code);

} // namespace zk
