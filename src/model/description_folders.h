#pragma once

#include <string>

namespace zkx {

// Where the description-table readers find the "resources" and "developer"
// folders. By default the folders beside the program (the developer folder
// through the application services); tests and the probe point them at
// folders of their own. GUI thread only.
struct DescriptionFolders {
    std::wstring resources; // empty: beside the program
    std::wstring developer; // empty: the application's developer folder
};

void SetDescriptionFolders(const DescriptionFolders& folders);
const DescriptionFolders& GetDescriptionFolders();

std::wstring GetDescriptionResourcesDir();
std::wstring MakeDescriptionResourcePath(const std::wstring& fileName);
std::wstring MakeDescriptionDeveloperPath(const std::wstring& fileName);

} // namespace zkx
