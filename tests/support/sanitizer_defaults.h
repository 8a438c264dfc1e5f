/*
 * Gives LeakSanitizer its suppressions as one string, one pattern per line, so a new entry needs
 * its own "leak:" prefix and closing newline.
 */
#pragma once

namespace zktest {

inline constexpr const char* kLeakSuppressions =
    "leak:libfontconfig.so\n"
    "leak:libdbus-1.so\n"
    "leak:libglib-2.0.so\n"
    "leak:libgobject-2.0.so\n"
    "leak:libgio-2.0.so\n"
    "leak:libgtk-3.so\n"
    "leak:libgdk-3.so\n"
    "leak:libpango\n"
    "leak:libcairo\n"
    "leak:libharfbuzz\n"
    "leak:libX11.so\n"
    "leak:libatk\n"
    "leak:libatspi\n";

} // namespace zktest
