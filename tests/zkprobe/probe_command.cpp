/*
 * Parses one command text and prints its name, its arguments in order and its argument read as a
 * number, a line for each.
 */
#include "probe.h"

#include "zk/command/command_string.h"

#include <string>

namespace {

int RunCommandString(const zkprobe::Args& args);

// Defined before the registration, which copies it during static initialisation; the handler reads
// it for the usage message.
const zkprobe::Command kCommandString{"command-string", "TEXT", RunCommandString};
const zkprobe::Registration commandRegistration(kCommandString);

int RunCommandString(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kCommandString, L"expected one command text");
    const zk::CommandString command(args[0]);
    zkprobe::Print(L"name=" + command.GetName());
    for (const std::wstring& argument : command.GetArguments())
        zkprobe::Print(L"argument=" + argument);
    zkprobe::Print(L"long=" + std::to_wstring(command.GetArgumentAsLong()));
    return zkprobe::kSuccess;
}

} // namespace
