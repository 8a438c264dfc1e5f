#include "zk/language/language_columns.h"

#include "zk/csv/csv_string.h"
#include "zk/csv/text_file_decoding.h"
#include "zk/language/language_entry.h"
#include "zk/platform/file_read.h"
#include "zk/platform/folder_files.h"
#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace zk {
namespace {

constexpr std::size_t kHeaderBytes = 8192;
// Most headers end well within this: the whole limit is read only for one
// that does not, so a catalogue build does not copy 8 KB per table.
constexpr std::size_t kFirstHeaderBytes = 1024;

// The name as the folder holds it: files named like the table or ending in
// "." and its name, never hidden ones. Compared in the folder's own bytes,
// so the names of other files are not converted.
bool IsTableFileName(std::string_view name, std::string_view tableName)
{
    if (name.empty() || name.front() == '.')
        return false;
    return name == tableName || (name.size() > tableName.size() && name.ends_with(tableName) &&
                                 name[name.size() - tableName.size() - 1] == '.');
}

std::vector<std::wstring> ColumnsOfFiles(std::vector<std::filesystem::path>& files)
{
    std::sort(files.begin(), files.end());
    std::vector<std::wstring> entries;
    bool hasEnglish = false;
    for (const std::filesystem::path& file : files) {
        const zkx::CsvString header(ReadHeaderLine(file.wstring()), L"");
        const zkx::CsvFields& fields = header.GetFields();
        for (std::size_t i = 3; i < fields.size(); ++i) {
            if (fields[i].empty() || fields[i].find(L'|') == std::wstring::npos)
                continue;
            entries.push_back(FormatLanguageEntry(fields[i], i, file.wstring()));
            const std::wstring code = ParseLanguageEntry(entries.back()).code;
            hasEnglish = hasEnglish || code.substr(0, code.find(L'_')) == L"en";
        }
    }
    if (!hasEnglish)
        entries.push_back(kBuiltInLanguageEntry);
    return entries;
}

// Where the header line ends in the bytes (its line feed), or their size.
std::size_t HeaderLineEnd(const std::string& bytes)
{
    if (!zkx::HasUtf16Bom(bytes))
        return std::min(bytes.find('\n'), bytes.size());
    std::size_t end = 2;
    while (end + 1 < bytes.size() && !(bytes[end] == '\n' && bytes[end + 1] == '\0'))
        end += 2;
    return end;
}

} // namespace

std::wstring ReadHeaderLine(const std::wstring& path)
{
    const std::string file = WideToUtf8(path);
    std::string bytes;
    if (ReadFileStart(file, bytes, kFirstHeaderBytes) != FileReadResult::kRead)
        return {};
    // A line feed in the first bytes ends the header as it would in all 8 KB.
    if (bytes.size() == kFirstHeaderBytes && HeaderLineEnd(bytes) + 1 >= bytes.size() &&
        ReadFileStart(file, bytes, kHeaderBytes) != FileReadResult::kRead)
        return {};

    const std::size_t end = HeaderLineEnd(bytes);
    if (zkx::HasUtf16Bom(bytes)) {
        std::wstring line = zk::DecodeUtf16Le(std::string_view(bytes).substr(2, end - 2));
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        return line;
    }
    // Cut before decoding, so a character split at the read limit cannot
    // make the header look like something other than UTF-8.
    bytes.resize(end);
    std::wstring line = zk::DecodeTextFile(bytes);
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    return line;
}

std::vector<std::wstring> ListLanguageColumns(const std::wstring& folder, const std::wstring& tableName)
{
    return std::move(ListLanguageColumns(folder, std::span(&tableName, 1)).front());
}

std::vector<std::vector<std::wstring>> ListLanguageColumns(const std::wstring& folder,
                                                           std::span<const std::wstring> tableNames)
{
    std::vector<std::string> names;
    for (const std::wstring& tableName : tableNames)
        names.push_back(WideToUtf8(tableName));
    const std::filesystem::path folderPath(folder);
    std::vector<std::vector<std::filesystem::path>> files(tableNames.size());
    ForEachRegularFile(WideToUtf8(folder), [&](std::string_view name) {
        for (std::size_t table = 0; table < names.size(); ++table) {
            if (IsTableFileName(name, names[table]))
                files[table].push_back(folderPath / name);
        }
    });
    std::vector<std::vector<std::wstring>> columns;
    for (std::vector<std::filesystem::path>& tableFiles : files)
        columns.push_back(ColumnsOfFiles(tableFiles));
    return columns;
}

} // namespace zk
