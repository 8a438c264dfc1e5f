#pragma once

#include <filesystem>

namespace zk::platform {

// The running program's own file, from /proc/self/exe once per run; empty
// when the system does not tell.
std::filesystem::path ProgramFile();

} // namespace zk::platform
