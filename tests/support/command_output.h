#pragma once

#include <optional>
#include <string>

namespace zktest {

// What a shell command printed; none when it could not run or failed.
std::optional<std::string> CommandOutput(const std::string& command);

} // namespace zktest
