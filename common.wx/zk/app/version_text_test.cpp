/*
 * Checks how version strings are taken apart, which fallback each unreadable one gives, and that
 * the version set in the build has the expected form. The fallback texts are shared objects that a
 * test may translate, so a translation has to be cleared again before others compare with the
 * built-in wording.
 */
#include "zk/app/version_text.h"

#include "zk/app/about_texts.h"

#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

// The built-in wordings, which hold as long as no translation is set.
constexpr wchar_t kUnavailable[] = L"Version not available!";
constexpr wchar_t kNoBuild[] = L"Build number not available!";

TEST(VersionText, ShortVersionFromTheFileVersion)
{
    // Code 302 leaves 2 after division by 300 and gives b; 27 is past z and below 100, so it adds
    // nothing. The version with dots has no comma, so all of it is the first field, which is no
    // whole number.
    const struct {
        const wchar_t* fileVersion;
        const wchar_t* text;
    } cases[] = {
        {L"2,40,0,1234", L"2.40"},
        {L"2, 40, 105, 1234", L"2.40\u03B15"},
        {L"2, 40, 200, 1", L"2.40\u03B20"},
        {L"2, 40, 302, 1", L"2.40b"},
        {L"2, 40, -1, 1", L"2.40"},  // a negative code adds nothing
        {L"2, 40, -299, 1", L"2.40"},
        {L"2, 5, 0, 1", L"2.05"},
        {L"2.40.0.1234", kUnavailable},
        {L"2,4,0,1", L"2.04"},
        {L"2,40,1,1", L"2.40a"},
        {L"2,40,2,1", L"2.40b"},
        {L"2,40,26,1", L"2.40z"},
        {L"2,40,27,1", L"2.40"},
        {L"2,40,105,1", L"2.40\u03B15"},
        {L"2,40,100,1", L"2.40\u03B10"},
        {L"2,40,205,1", L"2.40\u03B25"},
        {L"2,40,301,1", L"2.40a"},   // the letter wins over the number
        {L"2,40,300,1", L"2.40"},
        {L"2,40, 7", L"2.40g"},      // leading blanks are allowed
        {L"2,40,3", L"2.40c"},       // the build number may be missing
        {L"10,123,0,0", L"10.123"},
        {L"2,40", kUnavailable},     // no third field
        {L"2,40,x,1", kUnavailable},
        {L"2,40 ,0,1", kUnavailable}, // nothing may follow the digits
        {L"", kUnavailable},
        {L",,,", kUnavailable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileVersionText(c.fileVersion), c.text) << WideToUtf8(c.fileVersion);
}

TEST(VersionText, BuildNumberIsTheLastField)
{
    EXPECT_EQ(BuildNumberText(L"2,40,0,1234"), L"1234");
    EXPECT_EQ(BuildNumberText(L"77"), L"77");
    EXPECT_EQ(BuildNumberText(L"2, 40"), L"40");   // the leading blank is accepted
    EXPECT_EQ(BuildNumberText(L"2.40.0.1234"), kNoBuild);
    // 4294967296 is 2 to the power of 32 and does not fit the 32-bit number it is read into.
    EXPECT_EQ(BuildNumberText(L"2, 40, 0, 4294967296"), kNoBuild);
    // The text after the last comma is empty, which is not read as 0.
    EXPECT_EQ(BuildNumberText(L"2,40,0,"), kNoBuild);
    EXPECT_EQ(BuildNumberText(L"2,40,0,12b"), kNoBuild);
}

TEST(VersionText, FallbacksFollowTheLanguage)
{
    // The wording is looked up at each call, so the change shows at once, both for an unreadable
    // version and for an unknown key.
    zkx::texts::about::VersionUnavailable.SetTranslation(L"Version nicht verf\u00FCgbar!");
    EXPECT_EQ(FileVersionText(L"2,40"), L"Version nicht verf\u00FCgbar!");
    EXPECT_EQ(GetVersionResourceString(L"ProductVersion"), L"Version nicht verf\u00FCgbar!");
    // Puts the built-in wording back for the tests that follow; the next line shows that it has
    // returned.
    zkx::texts::about::VersionUnavailable.ClearTranslation();
    EXPECT_EQ(GetVersionResourceString(L"CompanyName"), kUnavailable);
}

TEST(VersionText, TheProgramsVersionComesFromTheBuild)
{
    const std::wstring version = ProgramFileVersion();
    EXPECT_EQ(GetVersionResourceString(L"FileVersion"), version);
    // Three commas separate the four fields, and the three blanks counted next fit one after each
    // comma. The parser accepts those leading blanks.
    EXPECT_EQ(std::count(version.begin(), version.end(), L','), 3) << WideToUtf8(version);
    EXPECT_EQ(std::count(version.begin(), version.end(), L' '), 3) << WideToUtf8(version);
    // A fallback here would mean that the build's own version string cannot be read.
    EXPECT_NE(FileVersionText(), kUnavailable);
    EXPECT_NE(BuildNumberText(), kNoBuild);
}

} // namespace
} // namespace zk
