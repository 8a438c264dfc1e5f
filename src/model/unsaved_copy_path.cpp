/*
 * Puts together a time-stamped file name inside a folder and moves on to numbered names until one
 * is not found on disk.
 */
#include "model/unsaved_copy_path.h"

#include "zk/log/log_file_name.h"

#include <cwchar>
#include <system_error>

namespace zkx {

std::filesystem::path MakeUnsavedCopyPath(const std::filesystem::path& folder, const std::wstring& readableName,
                                          std::time_t when, const std::wstring& extension)
{
    std::tm local{};
    localtime_r(&when, &local);
    wchar_t stamp[32];
    std::wcsftime(stamp, std::size(stamp), L"%Y%m%d-%H%M%S", &local);
    const std::wstring stem = zk::KeepFileNameCharacters(readableName) + L" unsaved " + stamp;
    const std::wstring suffix = extension.empty() ? std::wstring() : L"." + extension;
    std::filesystem::path path = folder / (stem + suffix);
    std::error_code error;
    // A query that fails counts as "not there" instead of throwing, so the loop ends with the
    // current name.
    for (int number = 2; std::filesystem::exists(path, error); ++number)
        path = folder / (stem + L"-" + std::to_wstring(number) + suffix);
    return path;
}

} // namespace zkx
