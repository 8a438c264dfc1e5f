#pragma once

#include <string>

namespace zkx {

// Where the description-table readers find the "resources" and "developer"
// folders, and the language they read. By default the folders beside the
// program (the developer folder through the application services) and the
// program's language; tests and the probe choose their own. GUI thread only.
struct DescriptionSources {
    std::wstring resources; // empty: beside the program
    std::wstring developer; // empty: the application's developer folder
    std::wstring language;  // empty: the language of the program's texts
};

void SetDescriptionSources(const DescriptionSources& folders);
const DescriptionSources& GetDescriptionSources();

std::wstring GetDescriptionResourcesDir();
std::wstring MakeDescriptionResourcePath(const std::wstring& fileName);
std::wstring MakeDescriptionDeveloperPath(const std::wstring& fileName);
// Not copied: every derivation of an object's texts asks.
const std::wstring& GetDescriptionLanguage();

} // namespace zkx
