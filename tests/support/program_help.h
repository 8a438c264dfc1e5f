#pragma once

// Whether a program's --help covers its usage: the help is asked for
// wherever it stands, the program prints the usage and the help and ends
// with exit code 0, and every option the usage names ("--" followed by
// letters and hyphens) starts a line of the help, indented by two spaces.

#include "support/command_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zktest {

// The options of the usage, each once, that no line of the help starts with.
inline std::vector<std::string> OptionsWithoutHelpLine(std::string_view usage, std::string_view help)
{
    std::vector<std::string> missing;
    for (std::size_t at = usage.find("--"); at != std::string_view::npos; at = usage.find("--", at)) {
        std::size_t end = at + 2;
        while (end < usage.size() && (std::islower(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
            ++end;
        const std::string option(usage.substr(at, end - at));
        at = end;
        const std::string line = "\n  " + option;
        bool found = false;
        for (std::size_t in = help.find(line); in != std::string_view::npos && !found; in = help.find(line, in + 1)) {
            const std::size_t after = in + line.size();
            found = after < help.size() && (help[after] == ' ' || help[after] == '\n');
        }
        if (!found && std::find(missing.begin(), missing.end(), option) == missing.end())
            missing.push_back(option);
    }
    return missing;
}

// A parser of the program's options (without the program's name) sets the
// options' help flag wherever --help stands, even before an unknown option.
template <typename Options>
void ExpectHelpAskedAnywhere(bool (*parse)(const std::vector<std::string>&, Options&, std::string&))
{
    const std::vector<std::vector<std::string>> asks = {
        {"--help"}, {"--pty", "line", "--help"}, {"--help", "--no-such"}};
    for (const std::vector<std::string>& args : asks) {
        Options options;
        std::string error;
        EXPECT_TRUE(parse(args, options, error)) << error;
        EXPECT_TRUE(options.help) << args.size();
    }
}

inline void ExpectHelpCoversUsage(const std::string& program, const std::string& usage, const std::string& help)
{
    EXPECT_EQ(OptionsWithoutHelpLine(usage, help), std::vector<std::string>{});
    const std::optional<std::string> printed = CommandOutput(program + " --help");
    ASSERT_TRUE(printed) << "--help ends with exit code 0";
    EXPECT_EQ(*printed, usage + "\n" + help);
}

} // namespace zktest
