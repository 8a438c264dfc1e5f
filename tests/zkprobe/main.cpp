#include "probe.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <sstream>

namespace {

using zkprobe::Command;

// How many leading arguments the command's words take, or 0 when they differ.
size_t MatchedWords(const Command& command, const std::vector<std::string>& args)
{
    std::istringstream words(command.words);
    std::string word;
    size_t count = 0;
    while (words >> word) {
        if (count >= args.size() || args[count] != word)
            return 0;
        ++count;
    }
    return count;
}

int Help()
{
    std::vector<std::string> lines{"help"};
    for (const auto& command : zkprobe::Commands())
        lines.push_back(command.words + (command.usage.empty() ? "" : " " + command.usage));
    std::sort(lines.begin(), lines.end());
    zkprobe::Print(L"usage: zkprobe COMMAND [ARGUMENT...]");
    for (const auto& line : lines)
        zkprobe::Print(L"  " + zk::Utf8ToWide(line));
    return zkprobe::kSuccess;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "help")
        return Help();

    const Command* best = nullptr;
    size_t bestWords = 0;
    for (const auto& command : zkprobe::Commands()) {
        const size_t words = MatchedWords(command, args);
        if (words > bestWords) {
            best = &command;
            bestWords = words;
        }
    }
    if (best == nullptr) {
        zkprobe::PrintError(args.empty() ? L"zkprobe: no command given"
                                         : L"zkprobe: unknown command '" + zk::Utf8ToWide(args[0]) + L"'");
        zkprobe::PrintError(L"'zkprobe help' lists the commands");
        return zkprobe::kUsage;
    }

    zkprobe::Args rest;
    for (size_t i = bestWords; i < args.size(); ++i)
        rest.push_back(zk::Utf8ToWide(args[i]));
    return best->run(rest);
}
