#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace zkx {

// Where an unattended run keeps the unsaved edits of a document it closes:
// "<name> unsaved <yyyymmdd-hhmmss>.<extension>" in the folder, the name
// reduced to file-name-safe characters, and "-2", "-3", ... before the
// extension while a file of that name exists, so no file is ever replaced.
std::filesystem::path MakeUnsavedCopyPath(const std::filesystem::path& folder, const std::wstring& readableName,
                                          std::time_t when, const std::wstring& extension);

} // namespace zkx
