/*
 * Decides whether a command line argument is a serial port or a file, and makes the path of an
 * existing file absolute. The port test looks at the text alone and never at the disk, so a file
 * named "com3" counts as a port.
 */
#include "app/model/file_argument.h"

#include "model/device_port.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

bool IsDecimalDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

} // namespace

bool NamesSerialPort(std::wstring_view text)
{
    constexpr std::wstring_view kPrefix = L"com";
    // The size test comes first because std::equal reads three characters from the text.
    if (text.size() < kPrefix.size() ||
        !std::equal(kPrefix.begin(), kPrefix.end(), text.begin(), [](wchar_t want, wchar_t have) {
            return AsciiLower(have) == want;
        }))
        return false;
    std::wstring_view rest = text.substr(kPrefix.size());
    // Only one sign is dropped: "com+-3" leaves "-3", which fails the digit test.
    if (!rest.empty() && (rest.front() == L'+' || rest.front() == L'-'))
        rest.remove_prefix(1);
    // True for an empty rest, which makes "com" and "com+" ports.
    return std::all_of(rest.begin(), rest.end(), IsDecimalDigit);
}

std::optional<FileArgument> ClassifyFileArgument(std::wstring_view text)
{
    if (text.empty())
        return std::nullopt;
    if (!NamesSerialPort(text))
        return FileArgument{FileArgument::Kind::kFile, std::wstring(text)};
    const zkx::DevicePort port(zkx::DevicePort::Ziv, std::wstring(text), L"", L"", L"");
    return FileArgument{FileArgument::Kind::kPort, port.ToString()};
}

std::wstring WholePathOfExistingFile(const std::wstring& path)
{
    // With an error code these calls report failure instead of throwing, and the path is then
    // returned as given.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return path;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return error ? path : whole.lexically_normal().wstring();
}

} // namespace app
