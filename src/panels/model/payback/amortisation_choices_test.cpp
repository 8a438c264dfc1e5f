/*
 * Exercises the reading of choices, the linked lists, the lookup, the help-page search, URL
 * encoding and the side-bar commands. Most list checks share one XML text parsed from memory,
 * while the status checks go through real files in a temporary folder. Tests that compare power
 * texts set a locale first, because the decimal sign follows it.
 */
#include "panels/model/payback/amortisation_choices.h"

#include "support/temp_folder.h"
#include "support/user_locale.h"
#include "zk/restext/res_text.h"
#include "zk/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::wstring>;

// Must exist before kChoices is parsed: the first choice names its load as
// "resource:Text|PaybackTest|pump", which resolves to "Pump" and so equals the literal loads below
// it.
zkx::ResText paybackPumpText(L"PaybackTest", L"pump", L"Pump");

// Element names vary in letter case to show that it does not matter when they are matched. The
// second "Choices" element must be ignored, which leaves six records.
const wchar_t* const kChoices = LR"(<amortisation><CHOICES>
  <choice load="resource:Text|PaybackTest|pump" type="Centrifugal" power="5.5" file="pump/@SIMULATOR@.inv"
          machineparameter="pump/machine.xml" loadparameter="pump/load.xml"/>
  <choice load="Pump" type="Centrifugal" power="7.5" file="pump/b.inv"/>
  <choice load="PUMP" type="Screw" power="7.5" file="pump/c.inv"/>
  <Choice load="Fan" type="Axial" power="abc" file="fan/a.inv"/>
  <choice load="Pump" type="centrifugal" power="7.5" file="pump/d.inv"/>
  <choice load="Pump" type="Centrifugal" power="7.50" file="pump/e.inv"/>
</CHOICES><Choices><choice load="Ignored"/></Choices></amortisation>)";

// A parse error is recorded here but does not stop the test, so callers assert the list's size
// before they index it.
std::vector<zkx::AmortisationChoice> Parse(const wchar_t* text)
{
    zk::XmlParseResult result;
    const zk::XmlTreeNode root = zk::ParseXmlString(text, L"Amortisation", result);
    EXPECT_EQ(result.code, zk::XmlError::kNone);
    return zkx::ReadAmortisationChoiceList(root);
}

TEST(AmortisationChoicesTest, ListsOfferEachLoadAndMachineOnceAndEveryPower)
{
    zktest::UserLocale cLocale("C");
    const std::vector<zkx::AmortisationChoice> choices = Parse(kChoices);
    ASSERT_EQ(choices.size(), 6u);
    EXPECT_EQ(choices[0].load, L"Pump");
    EXPECT_EQ(choices[0].power, 5.5);
    EXPECT_EQ(choices[0].machineParameter, L"pump/machine.xml");
    EXPECT_EQ(choices[1].loadParameter, L"");
    // The power "abc" is no number, so it is read as 0.
    EXPECT_EQ(choices[3].powerText, L"0.00 kW");

    // "PUMP" is folded into the earlier "Pump", and file order is kept.
    EXPECT_EQ(zkx::AmortisationLoads(choices), (Texts{L"Pump", L"Fan"}));
    struct Case {
        const wchar_t* load;
        Texts machines;
    };
    // The load is compared exactly, so "PUMP" gives its own machine although the load list shows
    // it as "Pump". For "Pump", "centrifugal" is dropped as a repeat of "Centrifugal".
    const Case loads[] = {
        {L"Pump", {L"Centrifugal"}},
        {L"PUMP", {L"Screw"}},
        {L"Fan", {L"Axial"}},
        {L"Nothing", {}},
    };
    for (const Case& c : loads) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.load));
        EXPECT_EQ(zkx::AmortisationMachines(choices, c.load), c.machines);
    }
    // "7.5" and "7.50" both appear as "7.50 kW" and are both kept. The choice with the machine
    // "centrifugal" is left out, since the machine must match exactly.
    EXPECT_EQ(zkx::AmortisationPowers(choices, L"Pump", L"Centrifugal"),
              (Texts{L"5.50 kW", L"7.50 kW", L"7.50 kW"}));
    EXPECT_EQ(zkx::AmortisationPowers(choices, L"Pump", L"centrifugal"), (Texts{L"7.50 kW"}));

    const zkx::AmortisationChoice* found = zkx::FindAmortisationChoice(choices, L"Pump", L"Centrifugal", L"7.50 kW");
    ASSERT_NE(found, nullptr);
    // Two choices match these texts, "b.inv" and "e.inv"; the earlier one is returned.
    EXPECT_EQ(found->file, L"pump/b.inv");
    // The number would fit, but the lookup wants the formatted text with two decimals.
    EXPECT_EQ(zkx::FindAmortisationChoice(choices, L"Pump", L"Centrifugal", L"7.5 kW"), nullptr);
    EXPECT_EQ(zkx::FindAmortisationChoice(choices, L"pump", L"Centrifugal", L"7.50 kW"), nullptr);
}

TEST(AmortisationChoicesTest, PowerIsReadWithAPointAndShownInTheUsersLocale)
{
    zktest::UserLocale german(zktest::kGermanLocale);
    // The locale may not be installed on the machine, in which case nothing could be shown about
    // the comma.
    if (!german.Available())
        GTEST_SKIP() << "no German locale";
    const std::vector<zkx::AmortisationChoice> choices =
        Parse(LR"(<Amortisation><Choices><choice power="5.5"/><choice power="5,5"/></Choices></Amortisation>)");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].power, 5.5);
    EXPECT_EQ(choices[0].powerText, L"5,50 kW");
    // With a comma the text is rejected as a whole; reading up to the comma would have given 5.
    EXPECT_EQ(choices[1].power, 0.0);
}

TEST(AmortisationChoicesTest, FileMissingBrokenOrRead)
{
    zktest::TempFolder folder{"payback-choices"};
    const fs::path path = folder.Path() / "choices.xml";
    EXPECT_EQ(zkx::ReadAmortisationChoices(path.wstring()).status, zkx::AmortisationChoicesStatus::kMissing);

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read. Opening it again further down replaces the content. Here the "choice" element is
    // never closed.
    std::ofstream(path) << "<Amortisation><Choices><choice load=\"a\"></Choices></Amortisation>";
    const zkx::AmortisationChoices broken = zkx::ReadAmortisationChoices(path.wstring());
    EXPECT_EQ(broken.status, zkx::AmortisationChoicesStatus::kXmlError);
    EXPECT_TRUE(broken.choices.empty());
    EXPECT_TRUE(broken.errorText.starts_with(L"E1001 Error in line 1, column ")) << broken.errorText;
    EXPECT_NE(broken.errorText.find(path.wstring()), std::wstring::npos);

    // Well-formed XML, but with the wrong root element.
    std::ofstream(path) << "<Other><Choices><choice load=\"a\"/></Choices></Other>";
    EXPECT_EQ(zkx::ReadAmortisationChoices(path.wstring()).status, zkx::AmortisationChoicesStatus::kXmlError);

    std::ofstream(path) << "<Amortisation><Choices><choice load=\"a\"/></Choices></Amortisation>";
    const zkx::AmortisationChoices read = zkx::ReadAmortisationChoices(path.wstring());
    EXPECT_EQ(read.status, zkx::AmortisationChoicesStatus::kRead);
    ASSERT_EQ(read.choices.size(), 1u);
    EXPECT_EQ(read.choices[0].load, L"a");
}

TEST(AmortisationChoicesTest, HelpPageByLanguageWithTheEnglishFallback)
{
    zktest::TempFolder folder{"payback-help"};
    const fs::path help = folder.Path() / "custom1" / "help";
    // Neither page exists yet, so even the fallback yields an empty path.
    EXPECT_EQ(zkx::FindAmortisationHelpPage(folder.Path(), L"de_DE"), fs::path());
    fs::create_directories(help);
    std::ofstream(help / "amortisation.en.html") << "en";
    std::ofstream(help / "amortisation.de_DE.html") << "de";
    EXPECT_EQ(zkx::FindAmortisationHelpPage(folder.Path(), L"de_DE"), help / "amortisation.de_DE.html");
    // "en_US" is not shortened to "en"; the page is found through the fallback, as it is for "de"
    // below.
    EXPECT_EQ(zkx::FindAmortisationHelpPage(folder.Path(), L"en_US"), help / "amortisation.en.html");
    EXPECT_EQ(zkx::FindAmortisationHelpPage(folder.Path(), L"de"), help / "amortisation.en.html");
}

TEST(AmortisationChoicesTest, FileUrlsAreEncodedAndCommandsFixed)
{
    EXPECT_EQ(zkx::MakeFileUrl(L"/opt/my tool/M\u00E4x#1%.html"), L"file:///opt/my%20tool/M%C3%A4x%231%25.html");
    // The numbers are the hexadecimal side-bar ids in decimal: 0x110006 is 1114118.
    EXPECT_EQ(zkx::AmortisationSideBarCommands(),
              (Texts{L"setsidebarname(AmortisationSidebar)", L"add2sidebar(852059)", L"add2sidebar(1114118)",
                     L"add2sidebar(1114119)", L"add2sidebar(1114113)", L"add2sidebar(1114114)",
                     L"add2sidebar(1114115)", L"add2sidebar(1114116)", L"add2sidebar(1114164)"}));
}

} // namespace
