/*
 * Sorts an export target text into a kind and a path by its prefix or its ending.
 */
#include "app/model/export_target.h"

namespace app {

ExportTarget ParseExportTarget(std::wstring_view text)
{
    const std::pair<std::wstring_view, ExportTargetKind> prefixes[] = {
        {L"::", ExportTargetKind::kAllObjectsXml},
        {L":#:", ExportTargetKind::kParametersXml},
        {L":d:", ExportTargetKind::kDownloadFile},
    };
    for (const auto& [prefix, kind] : prefixes) {
        if (text.starts_with(prefix))
            return {kind, std::wstring(text.substr(prefix.size()))};
    }
    // Reached only when no prefix matched, so "::a.csv" is kAllObjectsXml with the path "a.csv".
    // The ending stays in the path.
    if (text.ends_with(L".csv"))
        return {ExportTargetKind::kParameterCsv, std::wstring(text)};
    return {ExportTargetKind::kParameterFile, std::wstring(text)};
}

} // namespace app
