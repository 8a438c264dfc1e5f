/*
 * Runs a command through the shell and collects its standard output, which is kept only if the
 * command exits with status 0.
 */
#include "support/command_output.h"

#include <cstdio>

namespace zktest {

std::optional<std::string> CommandOutput(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[256];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, read);
    return pclose(pipe) == 0 ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace zktest
