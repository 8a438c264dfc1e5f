/*
 * Pins down how entry text is split, also when parts are missing or superfluous, and which entry
 * wins when several fit a wanted code. Both tests run a table of rows through one function and
 * print the entry or the row's name on failure.
 */
#include "zk/language/language_entry.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(LanguageEntry, PartsOfAnEntry)
{
    struct Row {
        std::wstring entry;
        std::wstring name;
        std::wstring code;
        std::size_t column;
        std::wstring file;
    };
    // Parts are cut at the first three bars only. In the row with the header "Deutsch|de|DE" the
    // column is therefore read from "DE", which gives 0, and the real number 4 ends up in the file
    // part.
    const Row rows[] = {
        {L"Deutsch (Deutschland)|de_DE|3|/opt/p/resources/Text.csv", L"Deutsch (Deutschland)", L"de_DE", 3,
         L"/opt/p/resources/Text.csv"},
        {kBuiltInLanguageEntry, L"English (United States)", L"en_US", 0, L"-"},
        {L"Deutsch|de_DE|12|/a|b", L"Deutsch", L"de_DE", 12, L"/a|b"},    // the file is all after the third "|"
        {L"Deutsch|de_DE|x3|/a", L"Deutsch", L"de_DE", 0, L"/a"},          // no number at the start
        {L"Deutsch|de_DE|1234567|/a", L"Deutsch", L"de_DE", 123456, L"/a"}, // read up to its bound only
        {L"Deutsch|de|DE|4|/a", L"Deutsch", L"de", 0, L"4|/a"},            // a header with two "|"
        {L"Deutsch", L"Deutsch", L"", 0, L""},
        {L"", L"", L"", 0, L""},
    };
    for (const auto& row : rows) {
        const LanguageEntry parsed = ParseLanguageEntry(row.entry);
        EXPECT_EQ(parsed.name, row.name) << row.entry.c_str();
        EXPECT_EQ(parsed.code, row.code) << row.entry.c_str();
        EXPECT_EQ(parsed.column, row.column) << row.entry.c_str();
        EXPECT_EQ(parsed.file, row.file) << row.entry.c_str();
        EXPECT_EQ(GetLanguageEntryFile(row.entry), row.file);
    }
    // The header goes in with its bar, so two bars are added and the result has three.
    EXPECT_EQ(FormatLanguageEntry(L"Deutsch|de_DE", 4, L"/r/text.csv"), L"Deutsch|de_DE|4|/r/text.csv");
}

TEST(LanguageEntry, ThreePassMatch)
{
    const std::wstring deDE = L"Deutsch|de_DE|3|/r/text.csv";
    const std::wstring de = L"Deutsch|de|4|/r/text.csv";
    const std::wstring deDE2 = L"Deutsch 2|de_DE|3|/r/more.text.csv";
    // The code is in unusual case, so that the row wanting en_US passes only if both sides are
    // lowered.
    const std::wstring en = L"English|EN_us|5|/r/text.csv";
    struct Row {
        const char* name;
        std::vector<std::wstring> entries;
        std::wstring wanted;
        std::optional<std::size_t> expected;
    };
    // The expected value is an index into the row's own entries. For de_AT the list {de_DE, de}
    // gives 1, because the plain language is tried over the whole list before any other region is.
    const Row rows[] = {
        {"pass 2 before pass 3", {deDE, de}, L"de_AT", 1},
        {"pass 3", {deDE}, L"de_AT", 0},
        {"pass 1 ignores case", {de, deDE, en}, L"en_US", 2},
        {"first file wins", {deDE, deDE2}, L"de_DE", 0},
        {"exact before language", {de, deDE}, L"DE_de", 1},
        {"no match", {deDE, en}, L"fr_FR", std::nullopt},
        {"language only wanted", {deDE}, L"de", 0},
        {"nothing listed", {}, L"de", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MatchLanguageCode(row.entries, row.wanted), row.expected) << row.name;
}

} // namespace
} // namespace zk
