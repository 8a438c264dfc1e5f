/*
 * Picks the indented shell lines out of Markdown text in one pass, and reads the exit status that
 * a line's comment promises.
 */
#include "app/readme_blocks.h"

#include <regex>
#include <sstream>

namespace zktest {

std::vector<ReadmeBlock> ReadmeCodeBlocks(const std::string& text, const std::string& heading)
{
    std::vector<ReadmeBlock> blocks;
    std::istringstream lines(text);
    bool inSection = false;
    bool inBlock = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == heading;
            inBlock = false;
            continue;
        }
        const bool code = inSection && line.rfind("    ", 0) == 0;
        if (code && !inBlock)
            blocks.emplace_back();
        if (code)
            blocks.back().push_back(line.substr(4));
        // An empty line is not code, so it ends the block: two indented runs with an empty line
        // between them come back as two blocks.
        inBlock = code;
    }
    return blocks;
}

int DocumentedStatus(const std::string& line)
{
    static const std::regex kExit("#\\s*exit\\s+([0-9]+)");
    std::smatch match;
    return std::regex_search(line, match, kExit) ? std::stoi(match[1]) : 0;
}

} // namespace zktest
