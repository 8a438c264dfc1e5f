/*
 * Turns a scope data set into a CSV file in one pass: headings go through the writer field by
 * field, then the data set hands over finished row text block by block. The first failed write
 * skips all later ones and the closing step. With no samples held, only the headings are written.
 */
#include "zkx/scope/scope_data_export.h"

#include "zk/csv/csv_file_sequential.h"
#include "zk/csv/csv_format.h"
#include "zkx/scope/scope_data.h"

namespace zkx {

namespace {

std::wstring ChannelHeading(const ScopeChannelInfo& info)
{
    return info.unit.empty() ? info.name : info.name + L" [" + info.unit + L"]";
}

bool WriteHeadings(CsvFileSequential& file, const ScopeData& data, const std::wstring& startTimeText,
                   const std::wstring& comment, const std::wstring& timestampHeading)
{
    // An empty start time adds no field at all, so the comment moves to the first column.
    bool written = startTimeText.empty() || file.WriteField(startTimeText);
    written = written && file.WriteField(comment) && file.EndLine() && file.WriteField(timestampHeading);
    for (const std::uint32_t channel : data.GetUsedChannels())
        written = written && file.WriteField(ChannelHeading(data.GetChannelInfo(channel)));
    return written && file.EndLine();
}

} // namespace

ScopeExportResult WriteScopeDataExport(const std::wstring& path, const ScopeData& data, const std::wstring& separator,
                                       const std::wstring& startTimeText, const std::wstring& comment,
                                       const std::wstring& timestampHeading)
{
    CsvFileSequential file(separator, kDefaultCsvQuote);
    if (!file.Create(path))
        return {ScopeExportCode::kCannotCreate, file.Error()};
    // Rows arrive with separators and line feeds in place, hence the raw write.
    const bool written = WriteHeadings(file, data, startTimeText, comment, timestampHeading) &&
                         data.ForEachCsvBlock(separator, kDefaultCsvQuote,
                                              [&file](const std::wstring& rows) { return file.WriteRawField(rows); });
    // Taken before Close so that an earlier write error wins; if it is 0, the error after Close is
    // reported.
    const int error = file.Error();
    if (!written || !file.Close())
        return {ScopeExportCode::kCannotWrite, error != 0 ? error : file.Error()};
    return {};
}

} // namespace zkx
