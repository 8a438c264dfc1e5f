/*
 * Keeps the list of subcommands and writes the probe's output as UTF-8 lines. Static Registration
 * objects fill the list before main starts, and Commands hands that same list to whoever looks a
 * command up or lists them. Wide text is turned into bytes in one place, for standard output and
 * standard error alike.
 */
#include "probe.h"

#include "zk/restext/failure_causes.h"
#include "zk/text_encoding/utf8.h"

#include <cstdio>

namespace zkprobe {
namespace {

std::vector<Command>& Registry()
{
    static std::vector<Command> commands;
    return commands;
}

void WriteLine(std::FILE* stream, std::wstring_view line)
{
    const std::string bytes = zk::WideToUtf8(line);
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fputc('\n', stream);
}

} // namespace

Registration::Registration(Command command)
{
    Registry().push_back(std::move(command));
}

const std::vector<Command>& Commands()
{
    return Registry();
}

void Print(std::wstring_view line)
{
    WriteLine(stdout, line);
}

void PrintError(std::wstring_view line)
{
    WriteLine(stderr, line);
}

void PrintSaveError(std::wstring_view path, int error)
{
    PrintError(L"zkprobe: cannot write '" + std::wstring(path) + L"'");
    if (const std::wstring cause = zkx::SaveFailureCause(path, error); !cause.empty())
        PrintError(L"zkprobe: " + cause);
}

Command MakeCommand(std::string words, std::string usage, int (*handler)(const Command&, const Args&))
{
    Command command{std::move(words), std::move(usage), {}};
    // The handler gets a copy taken while run is still empty. Words and usage are there for
    // UsageError, and the function does not hold itself.
    command.run = [handler, self = command](const Args& args) { return handler(self, args); };
    return command;
}

int UsageError(const Command& command, std::wstring_view problem)
{
    PrintError(L"zkprobe: " + std::wstring(problem));
    PrintError(zk::Utf8ToWide("usage: zkprobe " + command.words + " " + command.usage));
    return kUsage;
}

} // namespace zkprobe
