#pragma once

#include <string>
#include <string_view>

namespace zk {

// The program's version, set once in the build as "major,minor,suffix,build"
// (the form of a file-version entry).
std::wstring ProgramFileVersion();

// The short version for titles and written files: "%d.%02d" of major and
// minor, then for a suffix code whose remainder by 300 is 1 to 26 the letter
// "a" to "z", else for 100 to 199 "α" and the code less 100, for 200 to 299
// "β" and the code less 200. A version whose first three fields are no whole
// numbers gives the text saying it is not available.
std::wstring FileVersionText(std::wstring_view fileVersion);
std::wstring FileVersionText();
// The last field as a decimal number, or the text saying it is not available.
std::wstring BuildNumberText(std::wstring_view fileVersion);
std::wstring BuildNumberText();

} // namespace zk
