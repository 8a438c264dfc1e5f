#pragma once

// The subcommand registry of zkprobe. Each area adds its subcommands in a
// file of its own with a static Registration; the registry is created by the
// first one, so the order of the files never matters. The files compile in
// batches: a Registration and a helper private to a file take names no
// other file uses.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zkprobe {

enum Exit : int { kSuccess = 0, kFailure = 1, kUsage = 2 };

using Args = std::vector<std::wstring>;

struct Command {
    std::string words;   // "value convert": matched against the leading arguments
    std::string usage;   // the arguments after the words, as help shows them
    std::function<int(const Args&)> run;
};

class Registration {
public:
    explicit Registration(Command command);
};

const std::vector<Command>& Commands();

// One line of UTF-8 output.
void Print(std::wstring_view line);
void PrintError(std::wstring_view line);
// "cannot write" with the path, then why when the system error says more.
void PrintSaveError(std::wstring_view path, int error);

// A command whose handler gets the command itself back, for its usage message.
Command MakeCommand(std::string words, std::string usage, int (*handler)(const Command&, const Args&));

// Prints the command's usage to standard error and answers kUsage.
int UsageError(const Command& command, std::wstring_view problem);

} // namespace zkprobe
