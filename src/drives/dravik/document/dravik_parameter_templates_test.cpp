/*
 * Tests the shared Dravik templates against the shipped tables and against temporary copies with
 * lines dropped, added or whole files removed. The fixture clears the process-wide built flag
 * before and after each test, since data left by one test would otherwise answer the next. A
 * typical test prepares the folders, sets the language, triggers a build and then compares the
 * vector, the texts and the recorded message boxes. The order matters: tables, language and access
 * level have to be in place before the build reads them. The last test covers the EtherCAT data
 * type reader by itself.
 */
#include "drives/dravik/document/dravik_ethercat_data_types.h"
#include "drives/dravik/document/dravik_parameter_filters.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
#include "model/description_tables_test_support.h"
#include "model/parameter_attribute_names.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dravik::DravikParameterTemplates;
using zkx::NativeID;

const std::filesystem::path kShippedResources = ZK_SOURCE_RESOURCES;
const std::filesystem::path kShippedDeveloper = ZK_SOURCE_DEVELOPER;

// Temporary copies of the shipped tables; each test starts a fresh build.
class DravikTemplatesTest : public ::testing::Test {
protected:
    // Clears the flag at both ends: here against data built by earlier tests, in the destructor so
    // that nothing built from these temporary folders outlives them.
    DravikTemplatesTest() { dravik::InvalidateDravikTemplates(); }
    ~DravikTemplatesTest() override { dravik::InvalidateDravikTemplates(); }

    // The shipped tables, leaving out the lines of one file that start with dropPrefix.
    void CopyShipped(const std::string& dropFile = "", const std::string& dropPrefix = "")
    {
        // Copies the .csv files alone. The prefix applies to the one file named by dropFile; the
        // others are copied with no prefix to drop.
        for (const auto& entry : std::filesystem::directory_iterator(kShippedResources)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".csv")
                folders.CopyWithout(entry.path(), folders.Resources() / name, name == dropFile ? dropPrefix : "");
        }
        folders.CopyWithout(kShippedDeveloper / "actualvalues.csv", folders.Developer() / "actualvalues.csv", "");
    }
    std::vector<std::wstring> Messages() const { return folders.MessageLines(); }
    // The reference outlives the temporary object because the vector belongs to the family's
    // static data, not to the object that returned it.
    zkx::ParameterObjectVector& Templates() { return DravikParameterTemplates().GetTemplateVector(); }

    zktest::DescriptionTableFolders folders;
};

TEST_F(DravikTemplatesTest, ShippedTablesBuildWithoutReports)
{
    struct Case {
        const wchar_t* language;
        int level;
        const wchar_t* inputLabel;
        const wchar_t* stateText;
    };
    // Both languages at both levels: the language must change the label and state text, the level
    // must change only whether the developer's actual values appear.
    const Case cases[] = {
        {L"en_US", 2, L"Digital in 1", L"Standstill"},
        {L"de_DE", 2, L"Digitaleing. 1", L"Stillstand"},
        {L"en_US", 4, L"Digital in 1", L"Standstill"},
        {L"de_DE", 4, L"Digitaleing. 1", L"Stillstand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.language) + L" " + std::to_wstring(c.level));
        // Without this the second round would still see the first round's language and level,
        // because a finished build is not repeated.
        dravik::InvalidateDravikTemplates();
        zkx::SetDescriptionSources({kShippedResources.wstring(), kShippedDeveloper.wstring(), c.language});
        // Has to come before the templates object, whose constructor builds at once.
        folders.services.SetAccessLevel(c.level);
        folders.services.messageBoxes.clear();
        DravikParameterTemplates templates;
        const zkx::ParameterObjectVector& vector = templates.GetTemplateVector();
        EXPECT_EQ(Messages(), std::vector<std::wstring>());
        EXPECT_TRUE(folders.services.loggedErrors.empty());
        // The sizes fix the valid ranges used elsewhere: errors up to 63 and states up to 11.
        EXPECT_EQ(DravikParameterTemplates::GetDescriptionTexts().errorTexts.size(), 64u);
        EXPECT_EQ(DravikParameterTemplates::GetDescriptionTexts().stateTexts.size(), 12u);
        EXPECT_EQ(vector.GetString(0x30001, L"label", L""), c.inputLabel);
        // The default label is dropped once the device texts have supplied a real one.
        EXPECT_FALSE(vector.HasProperty(0x30001, L"iptv default label"));
        EXPECT_EQ(templates.GetStateText(2), c.stateText);
        // This id comes from the developer's actual values, which take part in the build from
        // level 4 on.
        EXPECT_EQ(vector.Contains(0x60010), c.level >= 4);
        EXPECT_FALSE(vector.GetString(0x20086, L"ethercat_data_types", L"").empty());
        EXPECT_FALSE(vector.GetString(0x20077, L"ethercat_data_types", L"").empty());
        // The filter group of each object must have a name; an object without the property counts
        // as group 1.
        for (int i = 0; i < vector.GetCount(); ++i)
            EXPECT_NE(templates.GetFilterGroupName(vector.GetLong(vector.GetIdAt(i), L"filter_group", 1)), L"");
    }
}

TEST_F(DravikTemplatesTest, MissingRequiredItem)
{
    // The line is dropped from both tables, so nothing creates id 0x30001. It is then reported as
    // a missing item, with no second report for its label.
    CopyShipped("dravik.devicetexts.csv", "input;1;");
    folders.CopyWithout(kShippedResources / "valueinfo.csv", folders.Resources() / "valueinfo.csv", "input;1;");
    folders.SetLanguage(L"en_US");
    Templates();
    const std::wstring file = (folders.Resources() / "dravik.devicetexts.csv").wstring();
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"E8002 Errors in file '" + file + L"'.",
                                                     L"E8003 Item missing : E8005 Key ='input' ID = 1"}));
}

TEST_F(DravikTemplatesTest, MissingLabelFallsBackToTheDefaultLabel)
{
    // Here valueinfo.csv keeps its line, so the object exists and only its label in the device
    // texts is missing.
    CopyShipped("dravik.devicetexts.csv", "input;1;");
    folders.SetLanguage(L"de_DE");
    const zkx::ParameterObjectVector& vector = Templates();
    const std::wstring file = (folders.Resources() / "dravik.devicetexts.csv").wstring();
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"E8002 Errors in file '" + file + L"'.",
                                                     L"E8004 Label missing: E8005 Key ='input' ID = 1"}));
    // The language is German, yet the English text is expected: the default label does not depend
    // on the language.
    EXPECT_EQ(vector.GetString(0x30001, L"label", L""), L"Digital in 1");
    EXPECT_FALSE(vector.HasProperty(0x30001, L"iptv default label"));
}

TEST_F(DravikTemplatesTest, SharedDataIsBuiltOnceUntilInvalidated)
{
    CopyShipped();
    folders.SetLanguage(L"en_US");
    DravikParameterTemplates first;
    const int count = first.GetTemplateVector().GetCount();
    // With the table gone, a second read would put up a message box, so the empty list below
    // proves that the second object read nothing.
    std::filesystem::remove(folders.Resources() / "valueinfo.csv");
    DravikParameterTemplates second;
    // Compares addresses, not contents: both objects must hand out the same vector.
    EXPECT_EQ(&second.GetTemplateVector(), &first.GetTemplateVector());
    EXPECT_EQ(second.GetTemplateVector().GetCount(), count);
    EXPECT_TRUE(folders.services.messageBoxes.empty());

    folders.SetLanguage(L"de_DE");
    dravik::InvalidateDravikTemplates();
    // The object made before the invalidation rebuilds as well, since the flag is shared. The
    // label still arrives from the device texts although valueinfo.csv is gone.
    EXPECT_EQ(first.GetTemplateVector().GetString(0x30002, L"label", L""), L"Digitaleing. 2");
    // An assertion that stops the test, because the next line reads the first box.
    ASSERT_FALSE(folders.services.messageBoxes.empty());
    EXPECT_TRUE(folders.services.messageBoxes[0].message.starts_with(L"E10102 ")) << Messages()[0];
}

// A document's templates read the tables at their first use, not when made,
// and report to the window the document names at that use.
TEST_F(DravikTemplatesTest, DeferredBuildReadsAtFirstUseAndReportsToThatWindow)
{
    // The two integers serve only as distinct addresses to stand for windows; their values are not
    // read.
    int madeWith = 0;
    int usedWith = 0;
    zk::WindowHandle window = &madeWith;
    // Captures by reference, so assigning to window later changes the answer the templates get.
    DravikParameterTemplates deferred([&window] { return window; });
    // Tables that appear only after the object was made are still read.
    CopyShipped("dravik.devicetexts.csv", "input;1;");
    folders.SetLanguage(L"en_US");
    EXPECT_TRUE(folders.services.messageBoxes.empty());

    // Changed after construction but before the first use; a window taken too early would show up
    // as madeWith in the boxes.
    window = &usedWith;
    const zkx::ParameterObjectVector& vector = deferred.GetTemplateVector();
    // Input 2 keeps its label because the dropped prefix matches input 1 alone. That dropped line
    // is also what guarantees a message box to check.
    EXPECT_EQ(vector.GetString(0x30002, L"label", L""), L"Digital in 2");
    ASSERT_FALSE(folders.services.messageBoxes.empty());
    for (const auto& box : folders.services.messageBoxes)
        EXPECT_EQ(box.parent, &usedWith) << box.message;

    // Every accessor builds first, the const one as well: after a language
    // change it names the group in the new language.
    const int32_t group = static_cast<int32_t>(vector.GetLong(0x30002, L"filter_group", 1));
    const std::wstring english = deferred.GetFilterGroupName(group);
    folders.SetLanguage(L"de_DE");
    dravik::InvalidateDravikTemplates();
    // A new object whose first call is the const accessor, so the build has to start from there.
    const std::wstring german = DravikParameterTemplates([] { return nullptr; }).GetFilterGroupName(group);
    EXPECT_NE(german, L"");
    EXPECT_NE(german, english);
}

TEST_F(DravikTemplatesTest, ErrorAndStateTexts)
{
    CopyShipped();
    folders.SetLanguage(L"en_US");
    DravikParameterTemplates templates;
    struct Case {
        uint32_t number;
        int level;
        const wchar_t* text;
    };
    // Covers the edges of the range, 0 and 64, and restricted numbers just below and at their
    // level: 37 is refused at 2 and shown at 3, 8 is refused at 3 and shown at 4. The highest
    // number, 63, is found and shows the table's own text.
    const Case cases[] = {
        {0, 5, L"E8001 Unknown error 0"},  {64, 5, L"E8001 Unknown error 64"}, {1, 2, L"Overcurrent"},
        {5, 2, L"Access denied"},          {37, 2, L"Access denied"},          {37, 3, L"Power fault 6"},
        {8, 3, L"Access denied"},          {8, 4, L"Internal fault"},          {30, 3, L"Access denied"},
        {30, 4, L"Config fault"},          {55, 4, L"Power fault 24"},         {62, 3, L"Access denied"},
        {62, 4, L"Power fault 31"},        {63, 2, L"?"},                      {32, 2, L"Power fault 1"},
    };
    for (const Case& c : cases) {
        folders.services.SetAccessLevel(c.level < 2 ? 2 : c.level);
        EXPECT_EQ(templates.GetErrorText(c.number), c.text) << c.number << " at " << c.level;
    }
    // The last of the 12 states, followed by the first index beyond them.
    EXPECT_EQ(templates.GetStateText(11), L"Service");
    EXPECT_EQ(templates.GetStateText(12), L"E8001 Unknown error 12");
}

TEST_F(DravikTemplatesTest, PcParameters)
{
    CopyShipped();
    folders.WriteResource("z.customdevicetexts.csv",
                          "Key;Index;Value;English (United States)|en_US\ncontrol;94;;Own enable\napperror;40;;x\n");
    folders.SetLanguage(L"en_US");
    const zkx::ParameterObjectVector& vector = Templates();
    // A label from the tables wins over the PC side's, except for the PROFINET name.
    EXPECT_EQ(vector.GetString(0xD005E, L"label", L""), L"Own enable");
    // The table's label stands here; the PC side would have given "Setze Digitaleingang 1".
    EXPECT_EQ(vector.GetString(0xD000B, L"label", L""), L"Set DI 1");
    EXPECT_EQ(vector.GetString(0x160001, L"label", L""), L"Profinet Name");
    EXPECT_TRUE(vector.HasKind(0x160001, L"dravik_id", zk::VariantKind::String));
    // The ids appear with eight hexadecimal digits, padded with zeros.
    EXPECT_EQ(vector.GetString(0x192710, L"formula", L""),
              L"pushvar #00190008 | sqr | pushvar #00190012 | sqr | + | push 2 | / | sqrt | popvar #00192710");
    EXPECT_EQ(vector.GetLong(0x50007, L"pwl_rd", 0), 5);
    EXPECT_EQ(vector.GetDouble(0xD0015, L"limit_hi", 0), 10.0);
    EXPECT_TRUE(vector.GetBool(0x700B9, L"display int as hex", false));
    EXPECT_EQ(vector.GetString(0x40007, L"unit", L""), L"W");
    EXPECT_EQ(vector.GetString(0xD005C, L"bitmap_file", L""), (folders.Resources() / "controlstop.png").wstring());
    // The refused row is the only report, and it does not keep the row before it from taking
    // effect.
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{
                              L"Errors in file '" + (folders.Resources() / "z.customdevicetexts.csv").wstring() +
                                  L"':\n",
                              L"E10108 Format error in line 3: wrong index '40'!"}));
}

TEST_F(DravikTemplatesTest, ActualAndSimulationValuesByFirmware)
{
    CopyShipped();
    folders.SetLanguage(L"en_US");
    DravikParameterTemplates templates;
    std::vector<NativeID> all;
    templates.AppendActualValueIds(all, zkx::kAnyFirmwareVersion);
    std::vector<NativeID> old;
    // 0x10000 is major 1, minor 0, which lies below the window of 0x6007B starting at 3.20.
    templates.AppendActualValueIds(old, 0x10000);
    EXPECT_GT(all.size(), old.size());
    EXPECT_TRUE(std::find(all.begin(), all.end(), 0x6007B) != all.end());  // 3.20 to 3.90
    EXPECT_TRUE(std::find(old.begin(), old.end(), 0x6007B) == old.end());
    EXPECT_TRUE(std::find(all.begin(), all.end(), 0x70058) == all.end());  // no group index
    // Starts with one id to show that the call appends. The expected list holds 0x2200D5 once and
    // in first place, although the templates contain it too.
    std::vector<NativeID> simulation = {0x2200D5};
    templates.AppendSimulationValueIds(simulation, 0x10000);
    EXPECT_EQ(simulation, (std::vector<NativeID>{0x2200D5, 0x2200D6, 0x2200D7}));
}

TEST_F(DravikTemplatesTest, DeviceTextLanguagesAndLabelsOnly)
{
    CopyShipped();
    folders.SetLanguage(L"en_US");
    const std::vector<std::wstring> languages = DravikParameterTemplates::ListDeviceTextLanguages();
    const std::wstring file = (folders.Resources() / "dravik.devicetexts.csv").wstring();
    EXPECT_EQ(languages, (std::vector<std::wstring>{L"English (United States)|en_US|3|" + file,
                                                    L"Deutsch (Deutschland)|de_DE|4|" + file}));
    DravikParameterTemplates templates;
    // The language download's vector holds the objects the check requires;
    // this test's build is thrown away afterwards anyway.
    zkx::ParameterObjectVector german;
    german.TakeFrom(templates.GetTemplateVector(), nullptr);
    // Loads German into a separate vector while the shared texts stay as the English build left
    // them, as the error text below confirms.
    ASSERT_TRUE(templates.LoadDeviceTexts(nullptr, german, L"de_DE"));
    EXPECT_EQ(german.GetString(0x20000, L"label", L""), L"Min. Frequenz");
    // The German value texts must not arrive: this load brings labels and leaves the value tables
    // alone.
    EXPECT_EQ(german.GetString(0x20005, L"value_table", L"").find(L"Bedienteil"), std::wstring::npos);
    EXPECT_EQ(templates.GetErrorText(1), L"Overcurrent");
    EXPECT_TRUE(folders.services.messageBoxes.empty());
}

TEST(EtherCatDataTypes, Lines)
{
    zktest::DescriptionTableFolders folders;
    folders.WriteResource("EtherCatDataTypes.csv", "Key;Value;Type\nprozessda in;1;UINT16\nPROZESSDA OUT;2;REAL32\n"
                                                   "Prozessda In;1;INT32\nother;1;BOOL\nProzessda In;-1;BOOL\n"
                                                   "Prozessda In;x;BOOL\nProzessda In;3\n");
    zk::ValueTable input;
    zk::ValueTable output;
    ASSERT_TRUE(dravik::ReadEtherCatDataTypes(nullptr, input, output));
    EXPECT_EQ(input.ToString(), L"1:INT32");
    EXPECT_EQ(output.ToString(), L"2:REAL32");
    // The refused lines share one box, and the read still succeeds with the good ones.
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u);
    EXPECT_EQ(folders.services.messageBoxes[0].details,
              (std::vector<std::wstring>{L"E10109 Format error in line 5: unknown key 'other'!",
                                         L"E10106 Format error in line 6: invalid format!",
                                         L"E10106 Format error in line 7: invalid format!",
                                         L"E10103 Format error in line 8: too few fields!"}));

    std::filesystem::remove(folders.Resources() / "EtherCatDataTypes.csv");
    // A missing file makes the read fail, and applying the types to an empty vector then adds no
    // objects.
    EXPECT_FALSE(dravik::ReadEtherCatDataTypes(nullptr, input, output));
    zkx::ParameterObjectVector vector;
    dravik::ApplyEtherCatDataTypes(nullptr, vector);
    EXPECT_EQ(vector.GetCount(), 0);
}

} // namespace
