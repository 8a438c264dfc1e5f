/*
 * Loads the German table from the directory named by ZK_SOURCE_RESOURCES and compares a few texts
 * with exact expected sentences. The loaded rows go into text objects shared by the whole process,
 * so the lookups must follow LoadLanguage and the clears come last.
 */
#include "app/model/batch_texts.h"

#include "zk/language/language_tables.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RecordingMessages : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring& text, const std::vector<std::wstring>* details) override
    {
        shown.push_back(text);
        if (details)
            shown.insert(shown.end(), details->begin(), details->end());
    }
    std::vector<std::wstring> shown;
};

// Every text this library registers, the batch texts among them, has its
// German row, read as the program reads the shipped table.
TEST(ShippedBatchTexts, TranslateTheBatchTexts)
{
    zk::LanguageTables tables(std::filesystem::path(ZK_SOURCE_RESOURCES).wstring());
    RecordingMessages messages;
    EXPECT_TRUE(tables.LoadLanguage(L"de_DE", messages));
    // The streamed part runs only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    namespace mf = zkx::texts::main_frame;
    EXPECT_EQ(mf::CmdFileSave.Format1(L"o.xml"), L"Datei speichern: 'o.xml'");
    EXPECT_EQ(mf::CmdFirmwareUpdateQuestion.Format2(L"03.91", L"3.90"),
              L"Die Firmware im Ger\u00E4t ('03.91') ist neuer als die Firmware-Datei ('3.90')!\n"
              L"Soll die Firmware wirklich \u00FCberschrieben werden?");
    EXPECT_EQ(zkx::texts::command_line::BatchMode.GetText(), L"In den Stapelbetrieb wechseln");
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this cleanup.
    zk::ClearOtherTranslations();
    zk::ClearBrandTranslations();
}

} // namespace
