#pragma once

#include <functional>
#include <string>

namespace zktest {

// What the process writes to its standard error while body runs, such as
// the toolkit's complaints about a window's layout.
std::string StandardErrorOf(const std::function<void()>& body);

} // namespace zktest
