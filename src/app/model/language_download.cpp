#include "app/model/language_download.h"

#include "drives/dravik/document/dravik_template_files.h"
#include "zk/language/language_columns.h"
#include "zk/language/language_entry.h"

namespace app {

// The table's headers carry codes such as "en_US", so the English column is
// found by the code's language, not by the whole code.
std::vector<LanguageChoice> LanguageDownloadChoices(const std::vector<std::wstring>& entries)
{
    std::vector<LanguageChoice> choices;
    bool englishLeftOut = false;
    for (const std::wstring& entry : entries) {
        const zk::LanguageEntry parsed = zk::ParseLanguageEntry(entry);
        if (!englishLeftOut && zk::LanguageOfCode(parsed.code) == L"en") {
            englishLeftOut = true;
            continue;
        }
        choices.push_back({parsed.code, parsed.name});
    }
    return choices;
}

std::vector<LanguageChoice> ListLanguageDownloadChoices(const std::wstring& folder)
{
    return LanguageDownloadChoices(zk::ListLanguageColumns(folder, dravik::kDeviceTextsFile));
}

} // namespace app
