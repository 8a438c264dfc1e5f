#pragma once

// The languages offered for downloading device texts to a drive: every
// language column of the device text table except the English one the
// drive already holds.

#include <string>
#include <vector>

namespace app {

struct LanguageChoice {
    std::wstring code;  // "de_DE", passed to the download
    std::wstring name;  // shown in the choice dialog
};

// From language entries ("name|code|column|file") in list order: the first
// entry whose code is of the English language goes, later ones stay.
std::vector<LanguageChoice> LanguageDownloadChoices(const std::vector<std::wstring>& entries);

// The choices of the device text table "devicetexts.csv" in that folder.
std::vector<LanguageChoice> ListLanguageDownloadChoices(const std::wstring& folder);

} // namespace app
