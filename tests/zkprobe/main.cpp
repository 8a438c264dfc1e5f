#include "probe.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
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
    std::vector<std::string> lines{"help", "batch   (one command a line on standard input, arguments tab-separated)"};
    for (const auto& command : zkprobe::Commands())
        lines.push_back(command.words + (command.usage.empty() ? "" : " " + command.usage));
    std::sort(lines.begin(), lines.end());
    zkprobe::Print(L"usage: zkprobe COMMAND [ARGUMENT...]");
    for (const auto& line : lines)
        zkprobe::Print(L"  " + zk::Utf8ToWide(line));
    return zkprobe::kSuccess;
}

int Run(const std::vector<std::string>& args)
{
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

std::vector<std::string> SplitAtTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// One command a line on standard input, its arguments separated by tabs.
// Each command's output, on standard output and on standard error alike,
// ends with the record separator and its exit status on a line, so a check
// runs hundreds of cases in one process instead of starting one for each.
int Batch()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const int exit = Run(SplitAtTabs(line));
        std::fprintf(stderr, "\x1e%d\n", exit);
        std::fflush(stderr);
        std::printf("\x1e%d\n", exit);
        std::fflush(stdout);
    }
    return zkprobe::kSuccess;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "help")
        return Help();
    if (args.size() == 1 && args[0] == "batch")
        return Batch();
    // Line by line, so what a run printed survives a sanitizer's report,
    // which ends the process without flushing.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return Run(args);
}
