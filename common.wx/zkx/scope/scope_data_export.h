#pragma once

// The text export of an oscilloscope recording: two heading lines ending
// with CR LF and one row per held sample ending with a line feed, times and
// values as "%f" writes them, independent of the user's locale.

#include <string>

namespace zkx {

class ScopeData;

enum class ScopeExportCode { kWritten, kCannotCreate, kCannotWrite };

struct ScopeExportResult {
    ScopeExportCode code = ScopeExportCode::kWritten;
    int systemError = 0;  // for the caller's message
    bool Ok() const { return code == ScopeExportCode::kWritten; }
};

// Writes the file whole or not at all (the old file stays on failure). Line
// 1: the start time text when not empty, then the comment; line 2: the
// timestamp heading and every used channel's name with its unit in
// brackets. The rows are streamed block by block, never built whole.
ScopeExportResult WriteScopeDataExport(const std::wstring& path, const ScopeData& data, const std::wstring& separator,
                                       const std::wstring& startTimeText, const std::wstring& comment,
                                       const std::wstring& timestampHeading);

} // namespace zkx
