#pragma once

// What a program put on the test display's clipboard, asked for as a paste
// into another program would ask for it.

#include <chrono>
#include <optional>
#include <string>

namespace zktest {

// The clipboard's text as UTF-8; none when nobody owns the clipboard or its
// owner has not answered within the time.
std::optional<std::string> ClipboardText(std::chrono::milliseconds within = std::chrono::seconds(5));

} // namespace zktest
