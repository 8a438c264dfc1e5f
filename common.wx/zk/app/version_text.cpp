/*
 * Turns the comma-separated version from the build into the texts the program shows. Field cuts
 * out one part, WholeNumber reads it and Suffix turns the third into a letter or a Greek mark. The
 * overloads without a version take it from GetVersionResourceString, and whatever cannot be read
 * ends in a translatable fallback text.
 */
#include "zk/app/version_text.h"

#include "zk/app/about_texts.h"
#include "zk/format/number_parsing.h"
#include "zk/text_encoding/utf8.h"

#include "zk_version.h"

#include <array>
#include <cstdint>
#include <cwchar>
#include <optional>

namespace zk {
namespace {

// An empty optional keeps unreadable text apart from a real 0, which is a valid minor number or
// suffix.
std::optional<std::int32_t> WholeNumber(std::wstring_view text)
{
    std::int32_t value = 0;
    if (!ParseWholeLong(text, 10, value))
        return std::nullopt;
    return value;
}

// Field n (from 0) of the comma-separated version; empty when missing.
std::wstring_view Field(std::wstring_view version, int n)
{
    // Each step drops one field and its comma: for "2,40,0,1234" and n = 2, "2," and "40," go and
    // "0" is returned.
    for (; n > 0; --n) {
        const std::size_t comma = version.find(L',');
        if (comma == std::wstring_view::npos)
            return {};
        version.remove_prefix(comma + 1);
    }
    // Without a further comma find gives npos, and substr then takes all that is left.
    return version.substr(0, version.find(L','));
}

std::wstring Suffix(std::int32_t code)
{
    // 302 leaves 2, the letter b. Codes from 100 to 299 are their own remainder, so they cannot be
    // taken for letters. The remainder of a negative code is negative or 0 and matches nothing.
    const std::int32_t letter = code % 300;
    if (letter >= 1 && letter <= 26)
        return std::wstring(1, static_cast<wchar_t>(L'a' + letter - 1));
    if (code >= 100 && code <= 199)
        return L"\u03B1" + std::to_wstring(code - 100);
    if (code >= 200 && code <= 299)
        return L"\u03B2" + std::to_wstring(code - 200);
    return {};
}

} // namespace

std::wstring ProgramFileVersion()
{
    return Utf8ToWide(ZK_FILE_VERSION);
}

std::wstring GetVersionResourceString(std::wstring_view key)
{
    return key == L"FileVersion" ? ProgramFileVersion() : zkx::texts::about::VersionUnavailable.GetText();
}

std::wstring FileVersionText(std::wstring_view fileVersion)
{
    const std::optional<std::int32_t> major = WholeNumber(Field(fileVersion, 0));
    const std::optional<std::int32_t> minor = WholeNumber(Field(fileVersion, 1));
    const std::optional<std::int32_t> suffix = WholeNumber(Field(fileVersion, 2));
    if (!major || !minor || !suffix)
        return zkx::texts::about::VersionUnavailable.GetText();
    // Two 32-bit numbers take at most 11 characters each; with the dot and the terminator that is
    // 24, so 32 is enough.
    std::array<wchar_t, 32> text{};
    std::swprintf(text.data(), text.size(), L"%d.%02d", *major, *minor);
    return text.data() + Suffix(*suffix);
}

std::wstring FileVersionText()
{
    return FileVersionText(GetVersionResourceString(L"FileVersion"));
}

std::wstring BuildNumberText(std::wstring_view fileVersion)
{
    // Without a comma the whole text is the last field, so "77" is build 77. A trailing comma
    // leaves an empty field and gives the fallback.
    const std::size_t lastComma = fileVersion.rfind(L',');
    const std::optional<std::int32_t> build =
        WholeNumber(lastComma == std::wstring_view::npos ? fileVersion : fileVersion.substr(lastComma + 1));
    return build ? std::to_wstring(*build) : zkx::texts::about::BuildUnavailable.GetText();
}

std::wstring BuildNumberText()
{
    return BuildNumberText(GetVersionResourceString(L"FileVersion"));
}

std::wstring ProgramVersionText(std::wstring_view appName)
{
    return zkx::texts::about::Version.Format3(appName, FileVersionText(), BuildNumberText());
}

} // namespace zk
