/*
 * Packs a language column into one line of text, takes it apart again, and finds the entry that
 * best fits a wanted code. The header passed in brings its own bar, so parsing sees four parts:
 * name, code, column and file. Matching runs every entry through the same parser and compares
 * lower-case copies of the codes, so the result is an index into the unchanged list.
 */
#include "zk/language/language_entry.h"

#include "zk/value/number_scan.h"
#include "zk/wide_text/wide_text_change.h"

#include <cstdint>

namespace zk {
namespace {

// The digit that reaches the bound is still taken in: 1234567 stops at 123456.
constexpr uint64_t kColumnBound = 100000;

std::wstring BeforeUnderscore(const std::wstring& text)
{
    // Without an underscore find gives npos and the whole text is kept, so "de" stays "de".
    return text.substr(0, text.find(L'_'));
}

} // namespace

std::wstring FormatLanguageEntry(const std::wstring& header, std::size_t column, const std::wstring& file)
{
    return header + L"|" + std::to_wstring(column) + L"|" + file;
}

LanguageEntry ParseLanguageEntry(const std::wstring& entry)
{
    LanguageEntry parsed;
    const std::size_t first = entry.find(L'|');
    parsed.name = entry.substr(0, first);
    if (first == std::wstring::npos)
        return parsed;
    const std::size_t second = entry.find(L'|', first + 1);
    parsed.code = entry.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
    if (second == std::wstring::npos)
        return parsed;
    // No table has that many columns: reading stops past the bound.
    zk::NumberCursor<wchar_t> cursor{entry.data() + second + 1, entry.data() + entry.size()};
    // With no digit at the start, as in the "-" of the built-in entry, the column is 0.
    parsed.column = static_cast<std::size_t>(zk::ReadDigitsBelow(cursor, kColumnBound));
    const std::size_t third = entry.find(L'|', second + 1);
    if (third != std::wstring::npos)
        parsed.file = entry.substr(third + 1);
    return parsed;
}

std::wstring GetLanguageEntryFile(const std::wstring& entry)
{
    return ParseLanguageEntry(entry).file;
}

std::wstring LanguageOfCode(const std::wstring& code)
{
    return LowerCase(BeforeUnderscore(code));
}

std::optional<std::size_t> MatchLanguageCode(const std::vector<std::wstring>& entries, const std::wstring& wanted)
{
    const std::wstring wantedCode = LowerCase(wanted);
    const std::wstring wantedLanguage = LanguageOfCode(wanted);
    std::vector<std::wstring> codes;
    for (const std::wstring& entry : entries)
        codes.push_back(LowerCase(ParseLanguageEntry(entry).code));

    const auto firstWhere = [&codes](auto matches) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (matches(codes[i]))
                return i;
        }
        return std::nullopt;
    };
    if (auto found = firstWhere([&](const std::wstring& code) { return code == wantedCode; }))
        return found;
    // Wanted de_AT takes a plain de here even when de_DE stands before it in the list.
    if (auto found = firstWhere([&](const std::wstring& code) { return code == wantedLanguage; }))
        return found;
    return firstWhere([&](const std::wstring& code) { return LanguageOfCode(code) == wantedLanguage; });
}

} // namespace zk
