#pragma once

// The README's shell lines as a person reads them: the code blocks of a
// section, and the exit status a line's comment promises.

#include <string>
#include <vector>

namespace zktest {

using ReadmeBlock = std::vector<std::string>;

// The indented lines of each code block in the section under the heading
// ("## Drives"), without their indent.
std::vector<ReadmeBlock> ReadmeCodeBlocks(const std::string& text, const std::string& heading);

// The exit status a line's comment gives ("# exit 1"), or 0.
int DocumentedStatus(const std::string& line);

} // namespace zktest
