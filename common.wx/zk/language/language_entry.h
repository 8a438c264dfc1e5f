#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zk {

// One language column of a language or device description table, named by
// the text "<header>|<column>|<file>", where the header is "<name>|<code>".
// The built-in entry "English (United States)|en_US|-|-" stands for the
// default texts.
struct LanguageEntry {
    std::wstring name;
    std::wstring code;
    std::size_t column = 0; // 0: none
    std::wstring file;
};

inline constexpr wchar_t kBuiltInLanguageEntry[] = L"English (United States)|en_US|-|-";
inline constexpr wchar_t kBuiltInFile[] = L"-";

std::wstring FormatLanguageEntry(const std::wstring& header, std::size_t column, const std::wstring& file);
// Parts that are missing stay empty (column 0).
LanguageEntry ParseLanguageEntry(const std::wstring& entry);
std::wstring GetLanguageEntryFile(const std::wstring& entry);

// The part of a language code before its first "_", in lower case.
std::wstring LanguageOfCode(const std::wstring& code);

// The wanted code matched in three passes over the entries, without regard
// to case: the same code; else a code equal to the wanted language ("de_AT"
// finds "de"); else a code of the same language ("de_AT" finds "de_DE").
// The first entry in list order wins each pass.
std::optional<std::size_t> MatchLanguageCode(const std::vector<std::wstring>& entries, const std::wstring& wanted);

} // namespace zk
