#pragma once

#include <string>
#include <string_view>

namespace zk {

// The program's version entry "FileVersion", set once in the build as
// "major, minor, suffix, build".
std::wstring ProgramFileVersion();

// The value of a version entry; only "FileVersion" exists, any other key
// gives the text saying the version is not available.
std::wstring GetVersionResourceString(std::wstring_view key);

// The short version for titles and written files: "%d.%02d" of major and
// minor, then for a suffix code whose remainder by 300 is 1 to 26 the letter
// "a" to "z", else for 100 to 199 "α" and the code less 100, for 200 to 299
// "β" and the code less 200; a negative code adds nothing. A version whose
// first three fields are no whole numbers gives the text saying it is not
// available.
std::wstring FileVersionText(std::wstring_view fileVersion);
std::wstring FileVersionText();
// The last field as a decimal number, or the text saying it is not available.
std::wstring BuildNumberText(std::wstring_view fileVersion);
std::wstring BuildNumberText();

// The About dialog's version text for this build: the name, a line break,
// then "Version", the version and the build number.
std::wstring ProgramVersionText(std::wstring_view appName);

} // namespace zk
