/*
 * Runs the start-up language choice without table files and reads the results from the log. The
 * fixture gives each test a settings store and quiet services, so ShowMessageBox logs its errors
 * and returns without a dialog that would wait for a click.
 */
#include "zkx/language_ui/language_loading.h"

#include "zk/language/language_tables.h"
#include "zk/log/run_log.h"
#include "zk/restext/library_texts.h"
#include "zkx/language/language_setting.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <algorithm>
#include <cstdlib>

namespace zkx {
namespace {

// The test program has no tables beside it: every language but English fails.
class LanguageLoadingTest : public testing::Test {
protected:
    LanguageLoadingTest() : installation_(services_)
    {
        services_.quiet = true;
        delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/settings.conf", "",
                                                  wxCONFIG_USE_LOCAL_FILE));
    }
    // Set(nullptr) takes the store out of global use and returns it for deletion.
    ~LanguageLoadingTest() override { delete wxConfigBase::Set(nullptr); }

    static bool Logged(const std::wstring& line)
    {
        const auto& lines = zk::GetLogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared before installation_, which is built from it: members are created in this order and
    // destroyed in reverse, so the services outlive their installation.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_;
};

TEST_F(LanguageLoadingTest, AStoredLanguageWithoutTablesReportsBothTablesAndKeepsEnglish)
{
    StoreLanguage("xx_XX");
    EXPECT_FALSE(SelectStartupLanguage(nullptr));
    EXPECT_TRUE(Logged(L"E10100 No language file '*.text.csv' for language 'xx_XX' found!"));
    EXPECT_TRUE(Logged(L"E10100 No language file '*.brand.csv' for language 'xx_XX' found!"));
    // A failed load leaves the English texts in place.
    EXPECT_EQ(texts::application::Cancel.GetText(), L"&Cancel");
}

TEST_F(LanguageLoadingTest, WithoutAStoredLanguageTheCurrentOneLoads)
{
    // Missing brand texts are logged but do not make the load fail.
    EXPECT_TRUE(SelectStartupLanguage(nullptr));
    EXPECT_EQ(zk::TheLanguageTables().GetCurrentLanguage(), L"en_US");
    // The built-in English: the brand table's texts are reported missing.
    EXPECT_TRUE(Logged(L"Errors in file '-':\n"));
    EXPECT_TRUE(Logged(L"E10105 Missing entry type='Text', domain='Brand', key='Name'!"));
}

} // namespace
} // namespace zkx
