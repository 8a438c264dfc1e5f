/*
 * Runs the language tables against real files in a Resources folder below HOME and, at the end,
 * against the tables in the source tree. Most tests write small tables, list or match their
 * columns, read one and then look at three places: the texts in the registry, the current language
 * and the messages recorded. The registry is shared by the whole process, so the fixture clears
 * all translations before and after each test. Message texts are compared word for word, so a
 * change to their wording shows up here.
 */
#include "zk/app/about_texts.h"
#include "zk/language/language_columns.h"
#include "zk/language/language_entry.h"
#include "zk/language/language_tables.h"

#include "zk/restext/library_texts.h"
#include "zk/restext/res_text_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace zk {
namespace {

namespace fs = std::filesystem;

// Constructing these objects puts them into the registry, where the tables find them. Their own
// domain keeps them apart from the program's texts, and the last test uses it to leave them out.
zkx::ResText gGreeting(L"LangTest", L"Greeting", L"Hello");
// The tables name this text by the key "Start", without the ampersand of its default.
zkx::ResTextButton gStart(L"LangTest", L"&Start");
zkx::ResText gFarewell(L"LangTest", L"Farewell", L"Bye");

struct Shown {
    std::wstring text;
    std::vector<std::wstring> details;
};

class RecordingMessages : public LanguageMessages {
public:
    void ShowError(const std::wstring& text, const std::vector<std::wstring>* details) override
    {
        // The details are copied, because the list passed in belongs to the method reporting it
        // and is gone when that returns. No list is recorded as an empty one.
        shown.push_back({text, details ? *details : std::vector<std::wstring>{}});
    }
    bool HasDetail(const std::wstring& detail) const
    {
        return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
            return std::find(s.details.begin(), s.details.end(), detail) != s.details.end();
        });
    }
    bool HasText(const std::wstring& text) const
    {
        return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.text == text; });
    }
    std::vector<Shown> shown;
};

// UTF-16LE with its byte-order mark and CR LF line ends, as the tables are shipped.
void WriteUtf16Table(const fs::path& path, const std::vector<std::wstring>& lines)
{
    std::string bytes = "\xFF\xFE";
    for (const std::wstring& line : lines) {
        // Each character is written as one 16-bit unit, low byte first. Characters above U+FFFF
        // would need two units and cannot be written this way.
        for (const wchar_t c : line + L"\r\n") {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
        }
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // test reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

class LanguageTablesTest : public testing::Test {
protected:
    LanguageTablesTest() : folder_(fs::path(std::getenv("HOME")) / "Resources"), tables_(folder_.wstring())
    {
        fs::create_directories(folder_);
        // Without this, a translation left by earlier code would be taken for a duplicate in the
        // first table read.
        ClearOtherTranslations();
        ClearBrandTranslations();
    }
    ~LanguageTablesTest() override
    {
        ClearOtherTranslations();
        ClearBrandTranslations();
    }

    std::wstring Path(const wchar_t* name) const { return (folder_ / name).wstring(); }

    // Must stay declared before tables_, whose initialiser reads it: members are built in the
    // order of declaration.
    fs::path folder_;
    LanguageTables tables_;
    RecordingMessages messages_;
};

// German is column 3 and English column 4, as the type, domain and key fill 0 to 2.
const std::wstring kHeader = L"Text Type\tDomain\tKey\tDeutsch (Deutschland)|de_DE\tEnglish (United States)|en_US";

TEST_F(LanguageTablesTest, ColumnsOfEveryMatchingFile)
{
    WriteUtf16Table(folder_ / "text.csv", {kHeader});
    // Separated by semicolons instead of tabs. Column 4 has no bar and column 5 is empty, so both
    // are passed over, but they still count: the next entry is column 6.
    WriteUtf16Table(folder_ / "plant.text.csv", {L"Text Type;Domain;Key;Fran\u00e7ais|fr_FR;no bar;;x|y|z"});
    // This file and the next must add nothing: one name begins with a dot, the other does not end
    // in the table's name.
    WriteUtf16Table(folder_ / ".hidden.text.csv", {kHeader});
    WriteUtf16Table(folder_ / "text.csv.bak", {kHeader});
    // A third form: UTF-8 with its mark, separated by commas. The literal is split after the
    // mark's escapes only by ordinary letters that are no hex digits, as "T" ends the last one.
    std::ofstream(folder_ / "utf8.text.csv", std::ios::binary)
        << "\xEF\xBB\xBFText Type,Domain,Key,Espa\xC3\xB1ol|es_ES\r\nText,a,b,c\r\n";

    // Files come in name order, plant before text before utf8. The English column of text.csv
    // keeps the built-in entry off the end.
    const std::vector<std::wstring> expected = {
        L"Fran\u00e7ais|fr_FR|3|" + Path(L"plant.text.csv"),
        L"x|y|z|6|" + Path(L"plant.text.csv"),
        L"Deutsch (Deutschland)|de_DE|3|" + Path(L"text.csv"),
        L"English (United States)|en_US|4|" + Path(L"text.csv"),
        L"Espa\u00f1ol|es_ES|3|" + Path(L"utf8.text.csv"),
    };
    EXPECT_EQ(tables_.ListLanguageColumns(L"text.csv"), expected);
    EXPECT_EQ(tables_.ListLanguageColumns(L"brand.csv"), std::vector<std::wstring>{kBuiltInLanguageEntry});
    // A folder that does not exist gives the same list as one without a matching file.
    EXPECT_EQ(ListLanguageColumns((folder_ / "missing").wstring(), L"text.csv"),
              std::vector<std::wstring>{kBuiltInLanguageEntry});
}

// A table and its custom table from one pass: each file counts for the
// table whose whole name it ends in after a ".", never for a name that only
// ends in the same letters, and folders do not count.
TEST_F(LanguageTablesTest, SeveralTablesFromOnePass)
{
    WriteUtf16Table(folder_ / "text.csv", {kHeader});
    WriteUtf16Table(folder_ / "customtext.csv", {L"Text Type;Domain;Key;Fran\u00e7ais|fr_FR"});
    WriteUtf16Table(folder_ / "plant.customtext.csv", {L"Text Type;Domain;Key;English|en_GB"});
    // Both names end in the letters of a table name but have no dot before them, so they belong to
    // neither table.
    WriteUtf16Table(folder_ / "atext.csv", {kHeader});
    WriteUtf16Table(folder_ / "plantcustomtext.csv", {kHeader});
    fs::create_directories(folder_ / "dir.text.csv");

    // The last name has no file at all and must still get a list of its own, so that results and
    // names stay in step.
    const std::wstring tables[] = {L"text.csv", L"customtext.csv", L"other.csv"};
    const std::vector<std::vector<std::wstring>> expected = {
        {L"Deutsch (Deutschland)|de_DE|3|" + Path(L"text.csv"),
         L"English (United States)|en_US|4|" + Path(L"text.csv")},
        {L"Fran\u00e7ais|fr_FR|3|" + Path(L"customtext.csv"), L"English|en_GB|3|" + Path(L"plant.customtext.csv")},
        {kBuiltInLanguageEntry},
    };
    EXPECT_EQ(ListLanguageColumns(folder_.wstring(), tables), expected);
    // Asking for one table at a time must give the same lists as the common pass.
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_EQ(tables_.ListLanguageColumns(tables[i]), expected[i]) << tables[i];
}

// A header is read up to its line feed, or to 8 KB: the same line whether
// its end falls early, at the edge of the first bytes read or past 8 KB.
TEST_F(LanguageTablesTest, HeaderLinesOfEveryLength)
{
    constexpr size_t kUtf8Limit = 8192;
    // The mark takes 2 of the 8192 bytes and each unit 2 more, which leaves 4095 characters.
    constexpr size_t kUtf16Limit = (8192 - 2) / 2;
    // The values sit around the edges. In UTF-8, length 1021 has its line feed at byte 1022 and is
    // done with the first read, while 1022 has it in the last of the 1024 bytes and causes the
    // second. In UTF-16, length 4094 ends with the carriage return as the last unit read, which
    // must be dropped although its line feed lies past the limit; 4095 fills the limit exactly.
    for (const size_t length : {0, 100, 1000, 1020, 1021, 1022, 1023, 1024, 1025, 3000, 4093, 4094, 4095, 4096,
                                8190, 8191, 8192, 9000}) {
        SCOPED_TRACE(length);
        std::wstring header;
        for (size_t i = 0; i < length; ++i)
            header.push_back(static_cast<wchar_t>(L'a' + i % 26));
        const fs::path utf8 = folder_ / "utf8.csv";
        // The header is plain letters, so narrowing each character to one byte loses nothing and
        // bytes equal characters.
        std::ofstream(utf8, std::ios::binary) << std::string(header.begin(), header.end()) << "\r\nrow;1\r\n";
        EXPECT_EQ(ReadHeaderLine(utf8.wstring()), header.substr(0, kUtf8Limit));
        const fs::path utf16 = folder_ / "utf16.csv";
        WriteUtf16Table(utf16, {header, L"row;1"});
        EXPECT_EQ(ReadHeaderLine(utf16.wstring()), header.substr(0, kUtf16Limit));
    }
}

TEST_F(LanguageTablesTest, MatchKeepsThePathsCase)
{
    WriteUtf16Table(folder_ / "text.csv", {kHeader});
    // There is neither de_AT nor de, so the third pass finds de_DE. Name and code come back
    // lowered, the path as it was written.
    EXPECT_EQ(tables_.MatchLanguage(L"DE_at", L"text.csv", false, messages_),
              L"deutsch (deutschland)|de_de|3|" + Path(L"text.csv"));
    // An empty code is no failed search, so nothing is shown even though the table is not
    // optional.
    EXPECT_EQ(tables_.MatchLanguage(L"", L"text.csv", false, messages_), L"");
    EXPECT_TRUE(messages_.shown.empty());

    // The same failed search twice: silent for an optional table, one message for a required one.
    EXPECT_EQ(tables_.MatchLanguage(L"fr_FR", L"text.csv", true, messages_), L"");
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(tables_.MatchLanguage(L"fr_FR", L"text.csv", false, messages_), L"");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, L"E10100 No language file '*.text.csv' for language 'fr_FR' found!");
}

TEST_F(LanguageTablesTest, ReadsAColumnAndReportsRowProblems)
{
    // Counting the header as 1 and the empty row as 3, the short Farewell row is 5 and the second
    // Greeting 6. The Unknown row matches no registered text.
    WriteUtf16Table(folder_ / "text.csv", {
        kHeader,
        L"Text\tLangTest\tGreeting\tHallo\tHello",
        L"",
        L"Button\tLangTest\tStart\t&Los\t&Start",
        L"Text\tLangTest\tFarewell",
        L"Text\tLangTest\tGreeting\tServus\tHi",
        L"Text\tLangTest\tUnknown\tUnbekannt\tUnknown",
    });
    const std::wstring entry = tables_.MatchLanguage(L"de_DE", L"text.csv", false, messages_);
    EXPECT_TRUE(tables_.ReadLanguageFile(entry, false, messages_));

    EXPECT_EQ(gGreeting.GetText(), L"Servus");   // a later duplicate wins
    EXPECT_EQ(gStart.GetText(), L"&Los");
    // Its row ends before column 3, so no translation is set and the default shows.
    EXPECT_EQ(gFarewell.GetText(), L"Bye");
    // A table that is not custom adds no texts. The lookup of an unregistered text gives its type,
    // domain and key joined by bars.
    EXPECT_EQ(zkx::FindRegisteredText(L"Text", L"LangTest", L"Unknown"), L"Text|LangTest|Unknown");
    EXPECT_EQ(tables_.GetCurrentLanguage(), L"de_DE");
    EXPECT_EQ(tables_.GetCurrentLanguageName(), L"Deutsch (Deutschland)");

    // Both problems arrive in a single message, in row order, and the unknown text is not among
    // them.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, L"Errors in file '" + Path(L"text.csv") + L"':\n");
    EXPECT_EQ(messages_.shown[0].details,
              (std::vector<std::wstring>{
                  L"E10103 Format error in line 5: too few fields!",
                  L"E10107 Line 6: duplicate text entry type='Text', domain='LangTest', key='Greeting'!",
              }));
}

TEST_F(LanguageTablesTest, CustomTableOverridesSilentlyAndAddsTexts)
{
    WriteUtf16Table(folder_ / "text.csv", {kHeader, L"Text\tLangTest\tGreeting\tHallo\tHello"});
    // Greeting is already translated when this table is read, which would be a duplicate in the
    // main table. Extra is declared nowhere and is created from its row.
    WriteUtf16Table(folder_ / "customtext.csv",
                    {kHeader, L"Text\tLangTest\tGreeting\tGr\u00fc\u00df Gott\tHowdy", L"Text\tLangTest\tExtra\tMehr\tMore"});
    tables_.ReadLanguageFile(tables_.MatchLanguage(L"de_DE", L"text.csv", false, messages_), false, messages_);
    tables_.ReadLanguageFile(tables_.MatchLanguage(L"de_DE", L"customtext.csv", true, messages_), true, messages_);
    EXPECT_EQ(gGreeting.GetText(), L"Gr\u00fc\u00df Gott");
    EXPECT_EQ(zkx::FindRegisteredText(L"Text", L"LangTest", L"Extra"), L"Mehr");
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LanguageTablesTest, FailedReads)
{
    struct Row {
        std::wstring entry;
        std::wstring message;
    };
    // In the first row the extra bar puts "DE" where the column is read, which gives 0. The second
    // has a column but no file. The third is well formed but names a file that was never written.
    const Row rows[] = {
        {L"Deutsch|de|DE|x|" + Path(L"text.csv"), L"E10101 Resource description invalid: 'Deutsch|de|DE|x|" +
                                                    Path(L"text.csv") + L"'!"},
        {L"Deutsch|de_DE|3|", L"E10101 Resource description invalid: 'Deutsch|de_DE|3|'!"},
        {L"Deutsch|de_DE|3|" + Path(L"gone.csv"), L"E10102 File '" + Path(L"gone.csv") + L"' not found!"},
    };
    for (const auto& row : rows) {
        RecordingMessages messages;
        EXPECT_FALSE(tables_.ReadLanguageFile(row.entry, false, messages));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, row.message);
    }
    // An empty entry also fails, but without a message.
    EXPECT_FALSE(tables_.ReadLanguageFile(L"", false, messages_));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LanguageTablesTest, BuiltInEntryGivesTheDefaultsAndKeepsTheLanguage)
{
    WriteUtf16Table(folder_ / "text.csv", {kHeader, L"Text\tLangTest\tGreeting\tHallo\tHello"});
    // German goes in first, so the defaults below prove that the built-in entry replaced a
    // translation.
    tables_.ReadLanguageFile(tables_.MatchLanguage(L"de_DE", L"text.csv", false, messages_), false, messages_);
    EXPECT_TRUE(tables_.ReadLanguageFile(kBuiltInLanguageEntry, false, messages_));
    EXPECT_EQ(gGreeting.GetText(), L"Hello");
    // The default is stored as a translation, not merely shown for want of one.
    EXPECT_EQ(gGreeting.GetTranslation(), L"Hello");
    // The built-in entry has no header to take a code from, so the language of the last file
    // stays.
    EXPECT_EQ(tables_.GetCurrentLanguage(), L"de_DE");
}

// Needs a Resources folder without tables. Each listing then consists of the built-in entry, which
// matches en_US but not de_DE.
TEST_F(LanguageTablesTest, WithoutTablesEnglishLoadsTheDefaultsAndOtherLanguagesFail)
{
    EXPECT_TRUE(tables_.LoadLanguage(L"en_US", messages_));
    EXPECT_EQ(gGreeting.GetText(), L"Hello");
    // Only the brand check speaks: every brand text with a default is missing.
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The name of the file is the "-" of the built-in entry.
    EXPECT_EQ(messages_.shown[0].text, L"Errors in file '-':\n");
    EXPECT_TRUE(messages_.HasDetail(L"E10105 Missing entry type='Text', domain='Brand', key='Name'!"));
    EXPECT_FALSE(messages_.HasDetail(L"E10105 Missing entry type='Text', domain='Brand', key='Device'!"));

    RecordingMessages german;
    EXPECT_FALSE(tables_.LoadLanguage(L"de_DE", german));
    EXPECT_TRUE(german.HasText(L"E10100 No language file '*.text.csv' for language 'de_DE' found!"));
    EXPECT_TRUE(german.HasText(L"E10100 No language file '*.brand.csv' for language 'de_DE' found!"));
    // The translations are cleared although no German table was found, so the default shows.
    EXPECT_EQ(gGreeting.GetText(), L"Hello");
}

TEST_F(LanguageTablesTest, ChecksReportMissingTextsAndABrokenTestText)
{
    // Farewell has an empty German value, which counts as missing. The German Test text lacks the
    // semicolon that its English column has.
    WriteUtf16Table(folder_ / "text.csv", {
        kHeader,
        L"Text\tLangTest\tGreeting\tHallo\tHello",
        L"Text\tLangTest\tFarewell\t\tBye",
        L"Text\tApplication\tTest\ttest,.\ttest,.;",
    });
    const std::wstring entry = tables_.MatchLanguage(L"de_DE", L"text.csv", false, messages_);
    tables_.ReadLanguageFile(entry, false, messages_);
    tables_.CheckApplicationTexts(entry, messages_);
    ASSERT_FALSE(messages_.shown.empty());
    // Reading the table gave no problems, so this message is the one from the check.
    const Shown& check = messages_.shown.back();
    EXPECT_EQ(check.text, L"Errors in file '" + Path(L"text.csv") + L"':\n");
    EXPECT_TRUE(messages_.HasDetail(L"E10105 Missing entry type='Text', domain='LangTest', key='Farewell'!"));
    EXPECT_FALSE(messages_.HasDetail(L"E10105 Missing entry type='Text', domain='LangTest', key='Greeting'!"));
    // Brand texts are untranslated here as well, but this check leaves them to the brand check.
    EXPECT_FALSE(messages_.HasDetail(L"E10105 Missing entry type='Text', domain='Brand', key='Name'!"));
    // The format error is added after all missing texts. The program's own texts are listed too,
    // so single details are looked up instead of comparing the whole list.
    EXPECT_EQ(check.details.back(), L"E10114 Format error!");
}

} // namespace
} // namespace zk

namespace zk {
namespace {

// The tables that ship with the program translate every registered text.
TEST(ShippedLanguageTables, CoverEveryTextInEnglishAndGerman)
{
    LanguageTables tables(ZK_SOURCE_RESOURCES);
    for (const wchar_t* code : {L"de_DE", L"en_US"}) {
        RecordingMessages messages;
        // True needs both the text table and the brand table, so a missing one of either fails
        // here.
        EXPECT_TRUE(tables.LoadLanguage(code, messages)) << code;
        // The texts this test declares for its fixtures are no program texts.
        for (const Shown& shown : messages.shown) {
            // A message without details is not a list of problems in a table, but for instance a
            // table not found, and fails the test in any case.
            if (shown.details.empty())
                ADD_FAILURE() << shown.text;
            for (const std::wstring& detail : shown.details) {
                if (detail.find(L"'LangTest'") == std::wstring::npos)
                    ADD_FAILURE() << detail;
            }
        }
    }
    // The loop ended with English, so German is loaded again for the comparisons below. What it
    // reports was already judged above and is dropped with the temporary.
    tables.LoadLanguage(L"de_DE", *std::make_unique<RecordingMessages>());
    EXPECT_EQ(zkx::texts::application::Cancel.GetText(), L"Abb&rechen");
    EXPECT_EQ(zkx::texts::about::Title.GetText(), L"\u00DCber $1");
    EXPECT_EQ(zkx::texts::about::Version.GetText(), L"$1\nVersion $2 (Build $3)");
    EXPECT_EQ(zkx::texts::about::VersionUnavailable.GetText(), L"Version nicht verf\u00FCgbar!");
    EXPECT_EQ(tables.GetCurrentLanguage(), L"de_DE");
    // This test has no fixture to clean up after it, and the registry would otherwise keep the
    // German texts for later tests.
    ClearOtherTranslations();
    ClearBrandTranslations();
}

} // namespace
} // namespace zk
