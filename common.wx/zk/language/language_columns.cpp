#include "zk/language/language_columns.h"

#include "zk/csv/csv_string.h"
#include "zk/csv/text_file_decoding.h"
#include "zk/language/language_entry.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <filesystem>

namespace zk {
namespace {

constexpr std::size_t kHeaderBytes = 8192;

bool IsTableFile(const std::filesystem::directory_entry& entry, const std::wstring& tableName)
{
    const std::wstring name = entry.path().filename().wstring();
    if (name.empty() || name.front() == L'.' || !entry.is_regular_file())
        return false;
    return name == tableName || name.ends_with(L"." + tableName);
}

} // namespace

std::wstring ReadHeaderLine(const std::wstring& path)
{
    std::string bytes;
    if (ReadFileStart(WideToUtf8(path), bytes, kHeaderBytes) != FileReadResult::kRead)
        return {};

    if (zkx::HasUtf16Bom(bytes)) {
        std::size_t end = 2;
        while (end + 1 < bytes.size() && !(bytes[end] == '\n' && bytes[end + 1] == '\0'))
            end += 2;
        std::wstring line = zk::DecodeUtf16Le(std::string_view(bytes).substr(2, end - 2));
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        return line;
    }
    // Cut before decoding, so a character split at the read limit cannot
    // make the header look like something other than UTF-8.
    bytes.resize(std::min(bytes.find('\n'), bytes.size()));
    std::wstring line = zk::DecodeTextFile(bytes);
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    return line;
}

std::vector<std::wstring> ListLanguageColumns(const std::wstring& folder, const std::wstring& tableName)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder), error)) {
        if (IsTableFile(entry, tableName))
            files.push_back(entry.path());
    }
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

} // namespace zk
