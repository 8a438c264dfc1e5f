/*
 * Checks the two lists and the preselected index against four entries, in which each of two codes
 * occurs twice.
 */
#include "zk/language/language_choice.h"

#include "zk/language/language_entry.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(LanguageChoice, NamesInOrderAndTheLastExactCodePreselected)
{
    const std::vector<std::wstring> entries = {
        L"Deutsch|de_DE|3|/r/text.csv",
        L"English|en_US|4|/r/text.csv",
        L"Deutsch (Schweiz)|de_DE|3|/r/ch.text.csv",
        kBuiltInLanguageEntry,
    };
    const LanguageChoices german = MakeLanguageChoices(entries, L"de_DE");
    EXPECT_EQ(german.names,
              (std::vector<std::wstring>{L"Deutsch", L"English", L"Deutsch (Schweiz)", L"English (United States)"}));
    EXPECT_EQ(german.codes, (std::vector<std::wstring>{L"de_DE", L"en_US", L"de_DE", L"en_US"}));
    // Entries 0 and 2 both carry de_DE, and the later index overwrites the earlier one.
    EXPECT_EQ(german.preselected, 2u);

    // The built-in entry at 3 comes after entry 1 with the same code.
    EXPECT_EQ(MakeLanguageChoices(entries, L"en_US").preselected, 3u);
    EXPECT_EQ(MakeLanguageChoices(entries, L"de_de").preselected, std::nullopt);   // exact comparison
    EXPECT_EQ(MakeLanguageChoices({}, L"en_US").preselected, std::nullopt);
}

} // namespace
} // namespace zk
