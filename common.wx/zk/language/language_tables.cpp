/*
 * Loads the texts of one language from table files into the process-wide registry of texts. A
 * wanted code is matched to an entry, the entry names file and column, and each row's value in
 * that column becomes the translation of the text found by type, domain and key. Texts of the
 * brand domain and all others are cleared and checked as two separate groups. Clearing has to come
 * before a table is read, since a translation already present counts as a duplicate, and the
 * checks come last, since they look for texts still without one.
 */
#include "zk/language/language_tables.h"

#include "zk/csv/csv_text_file.h"
#include "zk/language/language_columns.h"
#include "zk/language/language_entry.h"
#include "zk/language/resources_folder.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/res_text_registry.h"
#include "zk/wide_text/wide_text_change.h"

namespace zk {
namespace {

namespace read_file = zkx::texts::read_language_file;

constexpr wchar_t kBrandDomain[] = L"Brand";

void ShowProblems(const std::wstring& file, const std::vector<std::wstring>& problems, LanguageMessages& messages)
{
    // The list belongs to the caller and is passed by pointer, so a receiver that keeps the
    // problems must copy them.
    if (!problems.empty())
        messages.ShowError(read_file::ErrorFile.Format1(file), &problems);
}

void ClearTranslations(bool brand)
{
    for (zkx::ResText* text : zkx::ResTextRegistry::Texts()) {
        // The flag picks one of two disjoint groups: true clears only the brand domain, false
        // everything but it.
        if ((text->GetDomain() == kBrandDomain) == brand)
            text->ClearTranslation();
    }
}

void CollectMissing(bool brand, std::vector<std::wstring>& problems)
{
    for (const zkx::ResText* text : zkx::ResTextRegistry::Texts()) {
        if ((text->GetDomain() == kBrandDomain) != brand)
            continue;
        // A text with an empty default has nothing to translate and is not reported.
        if (!text->HasTranslation() && !text->GetDefaultText().empty())
            problems.push_back(read_file::ErrorMissingEntry.Format3(text->GetType(), text->GetDomain(), text->GetKey()));
    }
}

} // namespace

void ClearBrandTranslations()
{
    ClearTranslations(true);
}

void ClearOtherTranslations()
{
    ClearTranslations(false);
}

LanguageTables::LanguageTables(std::wstring resourcesDir) : resourcesDir_(std::move(resourcesDir)) {}

std::vector<std::wstring> LanguageTables::ListLanguageColumns(const std::wstring& table) const
{
    return zk::ListLanguageColumns(resourcesDir_, table);
}

std::wstring LanguageTables::MatchLanguage(const std::wstring& code, const std::wstring& table, bool optional,
                                           LanguageMessages& messages) const
{
    // An empty code means no language is wanted: no folder pass and no error, even for a table
    // that is not optional.
    if (code.empty())
        return {};
    const std::vector<std::wstring> entries = ListLanguageColumns(table);
    if (const auto match = MatchLanguageCode(entries, code)) {
        // Language names and codes compare without case; paths keep theirs.
        std::wstring entry = entries[*match];
        // The second bar ends the code: "Deutsch|de_DE|3|/R/Text.csv" becomes
        // "deutsch|de_de|3|/R/Text.csv".
        const std::size_t codeEnd = entry.find(L'|', entry.find(L'|') + 1);
        const std::size_t lowerEnd = codeEnd == std::wstring::npos ? entry.size() : codeEnd;
        return LowerCase(entry.substr(0, lowerEnd)) + entry.substr(lowerEnd);
    }
    if (!optional)
        messages.ShowError(read_file::ErrorResource.Format2(table, code), nullptr);
    return {};
}

bool LanguageTables::ReadLanguageFile(const std::wstring& entryText, bool custom, LanguageMessages& messages)
{
    // MatchLanguage returns an empty entry when it found nothing and has reported that itself
    // where needed, so this fails without a second message.
    if (entryText.empty())
        return false;
    const LanguageEntry entry = ParseLanguageEntry(entryText);
    // The built-in entry has no file to open. The defaults are set as translations, so these texts
    // do not count as missing, while brand texts, the current name and the current code stay as
    // they are.
    if (entry.file == kBuiltInFile) {
        if (!custom) {
            for (zkx::ResText* text : zkx::ResTextRegistry::Texts()) {
                if (text->GetDomain() != kBrandDomain)
                    text->SetTranslation(text->GetDefaultText());
            }
        }
        return true;
    }
    if (entry.file.empty() || entry.column == 0) {
        messages.ShowError(read_file::ErrorResourceFormat.Format1(entryText), nullptr);
        return false;
    }
    zkx::CsvTextFile file(entry.file);
    if (!file.Exists()) {
        messages.ShowError(read_file::ErrorFileNotFound.Format1(entry.file), nullptr);
        return false;
    }
    if (!file.Open(zkx::TextConversion::kAuto)) {
        messages.ShowError(zkx::texts::write_language_file::ErrorFileOpen.Format1(entry.file), nullptr);
        return false;
    }

    zkx::CsvFields header;
    file.ReadRecord(header);
    std::vector<std::wstring> problems;
    // The header is record 1, so the first row is 2. Empty rows are counted too, which keeps the
    // numbers in step with the lines of a table that has one record per line.
    std::size_t recordNumber = 1;
    while (!file.Eof()) {
        zkx::CsvFields fields;
        const bool complete = file.ReadRecord(fields);
        ++recordNumber;
        // The number is text only where a problem names it: most rows have none.
        const auto number = [&] { return std::to_wstring(recordNumber); };
        if (!complete)
            problems.push_back(read_file::ErrorFields.Format1(number()));
        if (fields.empty())
            continue;
        // A row is reported once: if it was already noted as incomplete, its missing column is not
        // noted again. An incomplete row that still reaches the column is used.
        if (fields.size() <= entry.column) {
            if (complete)
                problems.push_back(read_file::ErrorFields.Format1(number()));
            continue;
        }
        const std::wstring& value = fields[entry.column];
        if (zkx::ResText* text = zkx::ResTextRegistry::Find(fields[0], fields[1], fields[2])) {
            // Only finds repeats within this table if the texts were cleared beforehand. The later
            // row still wins, as its value is set either way.
            if (!custom && text->HasTranslation())
                problems.push_back(read_file::ErrorDuplicateEntry.Format4(number(), fields[0], fields[1], fields[2]));
            text->SetTranslation(value);
        } else if (custom) {
            // The value serves as default and as translation of the new text.
            zkx::GetOrCreateText(fields[1], fields[2], value).SetTranslation(value);
        }
    }

    // Name and code come from the file's header and not from the entry, because MatchLanguage has
    // lowered the entry: "de_de" there is "de_DE" here. A header without a bar becomes the name
    // and leaves the code empty.
    if (entry.column < header.size()) {
        const std::wstring& column = header[entry.column];
        const std::size_t bar = column.find(L'|');
        name_ = column.substr(0, bar);
        code_ = bar == std::wstring::npos ? std::wstring() : column.substr(bar + 1);
    }
    ShowProblems(entry.file, problems, messages);
    return true;
}

void LanguageTables::CheckApplicationTexts(const std::wstring& entry, LanguageMessages& messages) const
{
    const std::wstring file = GetLanguageEntryFile(entry);
    // The built-in entry has just set every one of these texts to its default, so there is nothing
    // to compare.
    if (file == kBuiltInFile)
        return;
    std::vector<std::wstring> problems;
    CollectMissing(false, problems);
    const std::wstring test = zkx::texts::application::Test.GetText();
    // Both characters must have come through in the value of this one text: "test,." is reported
    // because it has no semicolon.
    if (test.find(L',') == std::wstring::npos || test.find(L';') == std::wstring::npos)
        problems.push_back(read_file::ErrorFileTest.GetText());
    ShowProblems(file, problems, messages);
}

void LanguageTables::CheckBrandTexts(const std::wstring& entry, LanguageMessages& messages) const
{
    std::vector<std::wstring> problems;
    CollectMissing(true, problems);
    ShowProblems(GetLanguageEntryFile(entry), problems, messages);
}

bool LanguageTables::LoadLanguage(const std::wstring& code, LanguageMessages& messages)
{
    // Matched before the clear, so an error about a missing table is formatted while the previous
    // translations still stand.
    const std::wstring textEntry = MatchLanguage(code, kTextTable, false, messages);
    ClearOtherTranslations();
    const bool textRead = ReadLanguageFile(textEntry, false, messages);
    // The custom table is read after the main one so that its values replace those already set. It
    // is optional, and its result does not count towards the return value.
    ReadLanguageFile(MatchLanguage(code, kCustomTextTable, true, messages), true, messages);

    const std::wstring brandEntry = MatchLanguage(code, kBrandTable, false, messages);
    ClearBrandTranslations();
    const bool brandRead = ReadLanguageFile(brandEntry, false, messages);

    // The check waits until the custom table is read, which may have supplied texts the main table
    // lacks.
    if (textRead)
        CheckApplicationTexts(textEntry, messages);
    if (brandRead)
        CheckBrandTexts(brandEntry, messages);
    return textRead && brandRead;
}

void LanguageTables::LoadBrandTexts(LanguageMessages& messages)
{
    ClearBrandTranslations();
    // Uses the code of the last table read, or en_US if none has been read yet.
    const std::wstring entry = MatchLanguage(code_, kBrandTable, false, messages);
    ReadLanguageFile(entry, false, messages);
    CheckBrandTexts(entry, messages);
}

LanguageTables& TheLanguageTables()
{
    // Created on the first call, which is also the only time the resources folder is asked for.
    static LanguageTables tables(GetResourcesDir());
    return tables;
}

} // namespace zk
