// "FileVersion" texts of any shape through the version texts: no crash, and
// each answer is a version of the documented form or the fallback text.

#include "zk/app/about_texts.h"
#include "zk/app/version_text.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "mismatch: %s\n", what);
        std::abort();
    }
}

bool Digits(std::wstring_view text)
{
    if (!text.empty() && text.front() == L'-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
    }
    return true;
}

// "M.mm" (either may be negative) then nothing, a letter a..z, or α/β and digits.
bool IsShortVersion(std::wstring_view text)
{
    const size_t dot = text.find(L'.');
    if (dot == std::wstring_view::npos || !Digits(text.substr(0, dot)))
        return false;
    std::wstring_view rest = text.substr(dot + 1);
    // "%02d": two digits at least, or a sign and one.
    const size_t sign = !rest.empty() && rest[0] == L'-' ? 1 : 0;
    size_t minor = sign;
    while (minor < rest.size() && rest[minor] >= L'0' && rest[minor] <= L'9')
        ++minor;
    if (minor - sign < (sign ? 1u : 2u))
        return false;
    rest.remove_prefix(minor);
    if (rest.empty())
        return true;
    if (rest.size() == 1 && rest[0] >= L'a' && rest[0] <= L'z')
        return true;
    return (rest[0] == L'\u03B1' || rest[0] == L'\u03B2') && Digits(rest.substr(1)) && rest[1] != L'-';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring version = zk::FileVersionText(text);
    Check(version == zkx::texts::about::VersionUnavailable.GetText() || IsShortVersion(version), "version form");
    const std::wstring build = zk::BuildNumberText(text);
    Check(build == zkx::texts::about::BuildUnavailable.GetText() || Digits(build), "build form");
    return 0;
}
