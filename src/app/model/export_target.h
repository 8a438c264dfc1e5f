#pragma once

#include <string>
#include <string_view>

namespace app {

// What an export target (-x) writes, tested in this order with case.
enum class ExportTargetKind {
    kAllObjectsXml,    // "::" + path: every object and the recordings, as parameter XML
    kParametersXml,    // ":#:" + path: parameters and MMI data, as parameter XML
    kDownloadFile,     // ":d:" + path: a parameter download file ("*U2*")
    kParameterCsv,     // a text ending in ".csv": the parameter CSV export
    kParameterFile,    // anything else: a Dravik parameter file ("*HD*")
};

struct ExportTarget {
    ExportTargetKind kind_ = ExportTargetKind::kParameterFile;
    std::wstring path_;  // the text without its prefix

    // The CSV export reads no MMI data; every other kind does.
    bool NeedsMmiData() const { return kind_ != ExportTargetKind::kParameterCsv; }
};

ExportTarget ParseExportTarget(std::wstring_view text);

} // namespace app
