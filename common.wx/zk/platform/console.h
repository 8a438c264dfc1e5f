#pragma once

#include <string_view>

namespace zk::platform {

enum class ConsoleStream { kOutput, kError };

// A Linux process has a console when its standard output and standard error
// are open, whether they lead to a terminal, a pipe or a file.
bool StandardStreamsOpen();

// Write errors are ignored: a closed reader must not stop the program.
void WriteToConsole(ConsoleStream stream, std::string_view bytes);

} // namespace zk::platform
