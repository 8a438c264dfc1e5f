#pragma once

#include <cstdint>

namespace zk {

// The operating system's id of the calling thread (never 0).
std::uint32_t CurrentThreadId();

} // namespace zk
