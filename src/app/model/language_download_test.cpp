/*
 * Checks which language columns are offered for download, first with entries given as text and
 * then with a table read from disk. Codes flattens the choices into one string, so a single
 * comparison covers codes, names and their order.
 */
#include "app/model/language_download.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

// Each choice ends in ";", so an empty list gives an empty string and two choices can't run
// together.
std::wstring Codes(const std::vector<LanguageChoice>& choices)
{
    std::wstring text;
    for (const LanguageChoice& choice : choices)
        text += choice.code + L"=" + choice.name + L";";
    return text;
}

TEST(LanguageDownload, FirstEnglishColumnLeftOut)
{
    const std::wstring en = L"English (United States)|en_US|3|t.csv";
    const std::wstring gb = L"English (United Kingdom)|en_GB|5|t.csv";
    const std::wstring de = L"Deutsch (Deutschland)|de_DE|4|t.csv";
    const std::wstring fr = L"Français|fr|6|t.csv";
    struct Case {
        const char* name;
        std::vector<std::wstring> entries;
        const wchar_t* choices;
    };
    // With en, de and gb only the first English entry goes and en_GB stays. With gb after de it is
    // gb that goes, so the place in the list counts, not the region.
    const Case cases[] = {
        {"en and de", {en, de}, L"de_DE=Deutsch (Deutschland);"},
        {"en only", {en}, L""},
        {"two English columns", {en, de, gb}, L"de_DE=Deutsch (Deutschland);en_GB=English (United Kingdom);"},
        {"English not first", {de, gb, fr}, L"de_DE=Deutsch (Deutschland);fr=Français;"},
        {"language part in any case", {L"English|EN_us|3|t.csv", de}, L"de_DE=Deutsch (Deutschland);"},
        {"none", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Codes(LanguageDownloadChoices(c.entries)), c.choices);
    }
}

TEST(LanguageDownload, ReadsTheDeviceTextTable)
{
    const zktest::TempFolder folder;
    {
        // The inner scope closes both streams, which flushes the tables before they are read.
        std::ofstream table(folder.Path() / "devicetexts.csv", std::ios::binary);
        table << "Id;Group;Key;English (United States)|en_US;Deutsch (Deutschland)|de_DE\r\n1;2;x;a;b\r\n";
        // A second table with another language shows that only "devicetexts.csv" is read: Italian
        // must not turn up.
        std::ofstream other(folder.Path() / "text.csv", std::ios::binary);
        other << "Id;Group;Key;Italiano|it_IT\r\n";
    }
    EXPECT_EQ(Codes(ListLanguageDownloadChoices(folder.Path().wstring())), L"de_DE=Deutsch (Deutschland);");

    // Without a table the built-in English is all there is, and it is not offered.
    const zktest::TempFolder empty;
    EXPECT_TRUE(ListLanguageDownloadChoices(empty.Path().wstring()).empty());
}

} // namespace
} // namespace app
