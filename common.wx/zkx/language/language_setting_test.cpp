/*
 * Checks that the language code survives a round trip through the store and its file.
 */
#include "zkx/language/language_setting.h"

#include <wx/fileconf.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zkx {
namespace {

TEST(LanguageSetting, StoredAtTheSettingsRootAndReadBack)
{
    wxInitializer wx;
    const wxString file = wxString(std::getenv("HOME")) + "/settings.conf";
    // Set hands back the previous store, which the caller must delete.
    delete wxConfigBase::Set(new wxFileConfig("test", "", file, "", wxCONFIG_USE_LOCAL_FILE));
    EXPECT_EQ(ReadStoredLanguage(), "");
    wxConfigBase::Get()->SetPath("/LastRun/Wnd");   // wherever the store was left
    StoreLanguage("de_DE");
    EXPECT_EQ(ReadStoredLanguage(), "de_DE");
    delete wxConfigBase::Set(nullptr);

    // A second object parses the file afresh, which proves the code reached the disk.
    wxFileConfig reread("test", "", file, "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(reread.Read("/LanguageId", ""), "de_DE");
}

} // namespace
} // namespace zkx
