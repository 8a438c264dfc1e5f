/*
 * Tests the write plan and the file loaders of the download rules. The plan tests fill the
 * fixture's vector by hand with ids of known write levels and compare the planned ids, level, mode
 * and variant with literals. The loader tests write real container files into a temporary folder
 * and read them back, both good ones and ones that must be refused. They install recording
 * application services first, because loading can report messages.
 */
#include "app/model/download_file_rules.h"

#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/solvane/document/solvane_file_kind.h"
#include "model/parameter_list_xml.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_xml_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using app::DownloadFileKind;
using zkx::NativeID;

// gtest builds a new fixture for each test, so the vector starts empty and a test's Put or Remove
// calls do not reach another one.
class DownloadRulesTest : public ::testing::Test {
protected:
    void Put(NativeID id, const wchar_t* key, const zk::VariantValue& value)
    {
        // Repeated calls for one id store into the same object, so a test can add or replace a
        // property later.
        vector.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // Parameters writable from levels 2, 3 and 5, MMI data from 2 and 4,
    // the lookup table and pulse map, and the ids either Solvane variant drops.
    void Fill()
    {
        // The number is the lowest level that may write the id: at level 3 the ids with 2 and 3
        // are planned and the one with 5 is not. Expected lists below depend on the order of these
        // calls.
        Put(0x20001, L"pwl_wr", 2);
        Put(0x20002, L"pwl_wr", 3);
        Put(0x20003, L"pwl_wr", 5);
        Put(0xE0001, L"pwl_wr", 2);
        Put(0xE0002, L"pwl_wr", 4);
        Put(0x180001, L"pwl_wr", 2);
        Put(0x1C0001, L"pwl_wr", 2);
        // Variant 1 drops the last three of these and variant 0 the first two, so the ids that
        // remain show which list was applied.
        for (NativeID id : {0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276})
            Put(id, L"pwl_wr", 2);
    }
    app::DownloadWritePlan Plan(DownloadFileKind kind, int32_t level, std::wstring_view extension = L"inv")
    {
        // The brand extension is fixed to "inv3", so the plan tests need no brand texts. The
        // default "inv" differs from it.
        return app::PlanDownloadWrite(kind, vector, level, extension, L"inv3");
    }

    dravik::DravikParameterObjectVector vector;
};

TEST_F(DownloadRulesTest, ParameterFilesWriteAtTheCurrentLevel)
{
    Fill();
    const std::vector<NativeID> level2 = {0x20001, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276};
    // 0x2016E absent: its level counts as 255, so no table goes along.
    EXPECT_EQ(Plan(DownloadFileKind::kDravik, 2).ids_, level2);
    Put(0x2016E, L"pwl_wr", 3);
    // One level below the drive type's 3, neither the tables nor 0x2016E itself may appear. Using
    // the motor kind here also covers the second label of the shared case.
    EXPECT_EQ(Plan(DownloadFileKind::kMotor, 2).ids_, level2);
    // 0x2016E stands last although its number is lower than 0x20276: the ids come in the order
    // they were put into the vector. It is a writable parameter itself and also opens the way for
    // the two tables, which follow the parameters.
    std::vector<NativeID> level3 = {0x20001, 0x20002, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0x2016E};
    level3.push_back(0x180001);
    level3.push_back(0x1C0001);
    const app::DownloadWritePlan plan = Plan(DownloadFileKind::kDravik, 3);
    EXPECT_EQ(plan.ids_, level3);
    EXPECT_EQ(plan.accessLevel_, 3);
    EXPECT_EQ(plan.writeMode_, 0);
    EXPECT_EQ(plan.family_, app::DeviceFamily::kDravik);
    // With one table gone from the file, the other must still be planned.
    vector.Remove(0x1C0001);
    level3.pop_back();
    EXPECT_EQ(Plan(DownloadFileKind::kDravik, 3).ids_, level3);
}

TEST_F(DownloadRulesTest, UpdateFilesWriteAtTheFilesLevel)
{
    Fill();
    // The rows cover a level kept as it is, a missing one, two above the highest, and mode 0. At 3
    // the write mode is 1 and 0xE0001 goes along, but 0xE0002 needs 4; at 2 the mode is 0 and both
    // are left out. The tables 0x180001 and 0x1C0001 appear in no row, as update files do not plan
    // them.
    const struct {
        std::optional<int32_t> pwlUser;
        int32_t level;
        int32_t mode;
        std::vector<NativeID> ids;
    } cases[] = {
        {3, 3, 1, {0x20001, 0x20002, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0xE0001}},
        {std::nullopt, 5, 2,
         {0x20001, 0x20002, 0x20003, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0xE0001, 0xE0002}},
        {7, 5, 2, {0x20001, 0x20002, 0x20003, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0xE0001, 0xE0002}},
        {255, 5, 2, {0x20001, 0x20002, 0x20003, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0xE0001, 0xE0002}},
        {4, 4, 1, {0x20001, 0x20002, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0xE0001, 0xE0002}},
        // Panel records cannot be written values-only.
        {2, 2, 0, {0x20001, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276}},
    };
    for (const auto& c : cases) {
        // Clears the stamp of the row before; otherwise the row without a level would still find
        // 3.
        vector.Remove(0xF0001);
        if (c.pwlUser)
            Put(0xF0001, L"pwl_user", *c.pwlUser);
        // The current level plays no part.
        const app::DownloadWritePlan plan = Plan(DownloadFileKind::kUpdate, 2);
        // The message shows -1 for the row that has no stamp.
        EXPECT_EQ(plan.accessLevel_, c.level) << c.pwlUser.value_or(-1);
        EXPECT_EQ(plan.writeMode_, c.mode) << c.pwlUser.value_or(-1);
        EXPECT_EQ(plan.ids_, c.ids) << c.pwlUser.value_or(-1);
    }
}

// As when the file opens: the extension names the E variant only as the
// brand spells it.
TEST_F(DownloadRulesTest, SolvaneVariantFollowsTheExtensionExactly)
{
    Fill();
    const app::DownloadWritePlan plan = Plan(DownloadFileKind::kSolvane, 2, L"inv3");
    EXPECT_EQ(plan.solvaneVariant_, 1);
    // The MMI ids and the tables are missing too, because Solvane files plan the parameter group
    // alone.
    EXPECT_EQ(plan.ids_, (std::vector<NativeID>{0x20001, 0x2000E, 0x20025}));
    EXPECT_EQ(plan.family_, app::DeviceFamily::kSolvane);
    // Another extension, two other spellings and an empty one: none equals "inv3" exactly, so all
    // of them give variant 0.
    for (const wchar_t* extension : {L"inv2", L"INV3", L"Inv3", L""}) {
        const app::DownloadWritePlan other = Plan(DownloadFileKind::kSolvane, 2, extension);
        EXPECT_EQ(other.solvaneVariant_, 0) << extension;
        EXPECT_EQ(other.ids_, (std::vector<NativeID>{0x20001, 0x20072, 0x200F0, 0x20276})) << extension;
    }
}

TEST(DownloadFileLoad, RefusalsCarryTheirTexts)
{
    zktest::RecordingAppServices services;
    // Declared after the services it refers to, so it is destroyed before them.
    const zk::AppServicesInstallation installation(services);
    zktest::TempFolder folder;
    const auto write = [&](const char* name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
        return (folder.Path() / name).wstring();
    };
    const std::wstring text = write("plain.inv", "not a container");
    const app::LoadedDownloadFile plain = app::LoadDownloadFile(text, 2);
    // Leaves open which refusal it is; what counts is that the file does not load and that a text
    // explains why.
    EXPECT_NE(plain.result_, app::DownloadFileLoad::kLoaded);
    EXPECT_FALSE(plain.errorText_.empty());

    const std::wstring absent = (folder.Path() / "absent.inv").wstring();
    const app::LoadedDownloadFile missing = app::LoadDownloadFile(absent, 2);
    EXPECT_EQ(missing.result_, app::DownloadFileLoad::kReadError);
    EXPECT_NE(missing.errorText_.find(absent), std::wstring::npos);
    // The loader itself must stay silent and leave reporting to its caller. This is checked before
    // the Solvane load, whose templates do report something.
    EXPECT_TRUE(services.messageBoxes.empty());

    // A Solvane file loads as its family's kind (its templates report the
    // description tables this folder lacks).
    const std::wstring solvane = (folder.Path() / "x.svpar").wstring();
    // An empty parameter list is still a list, so the load succeeds with nothing to write.
    ASSERT_TRUE(zkx::WriteEncodedFile(solvane, Solvane::MakeSolvaneFileHeader(), "<Device><parameterlist/></Device>")
                    .Ok());
    const app::LoadedDownloadFile loaded = app::LoadDownloadFile(solvane, 2);
    EXPECT_EQ(loaded.result_, app::DownloadFileLoad::kLoaded);
    EXPECT_EQ(loaded.kind_, DownloadFileKind::kSolvane);
    EXPECT_EQ(loaded.plan_.family_, app::DeviceFamily::kSolvane);
}

// The factory-settings file is a Dravik parameter file: its writable
// parameters at the current level, nothing of other groups.
TEST_F(DownloadRulesTest, FactorySettingsFilesOfferTheParametersWritableAtTheLevel)
{
    // The templates report the description tables this folder lacks.
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    zktest::TempFolder folder;
    Fill();
    const std::wstring path = (folder.Path() / "factory.HD").wstring();
    zkx::EncodedXMLFile file(dravik::MakeDravikFileHeader());
    // The same vector that the plan tests use goes through a file, MMI data and tables included,
    // so their absence below is due to the loader's choice of group.
    ASSERT_TRUE(zkx::WriteParameterList(file.GetRoot(), vector));
    ASSERT_TRUE(file.Write(path).Ok());

    struct Case {
        int32_t level;
        std::vector<NativeID> ids;
    };
    // From level 2 to level 5 just 0x20002 and 0x20003 are added; 0xE0001 and 0xE0002 stay out
    // although both would be writable at 5.
    for (const Case& c : {Case{2, {0x20001, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276}},
                          Case{5, {0x20001, 0x20002, 0x20003, 0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276}}}) {
        const app::LoadedDownloadFile loaded = app::LoadFactorySettingsFile(path, c.level);
        ASSERT_EQ(loaded.result_, app::DownloadFileLoad::kLoaded) << loaded.errorText_;
        EXPECT_EQ(loaded.plan_.ids_, c.ids) << c.level;
        EXPECT_EQ(loaded.plan_.accessLevel_, c.level);
        EXPECT_EQ(loaded.plan_.writeMode_, 0);
    }

    // A file of another kind, or one without a parameter list, is refused with its text.
    const std::wstring motor = (folder.Path() / "motor.HM").wstring();
    // The list inside is good, so the refusal can come from the header alone.
    zkx::EncodedXMLFile motorFile(dravik::MakeDravikMotorParameterFileHeader());
    ASSERT_TRUE(zkx::WriteParameterList(motorFile.GetRoot(), vector));
    ASSERT_TRUE(motorFile.Write(motor).Ok());
    const app::LoadedDownloadFile wrongKind = app::LoadFactorySettingsFile(motor, 2);
    EXPECT_EQ(wrongKind.result_, app::DownloadFileLoad::kXmlError);
    EXPECT_NE(wrongKind.errorText_.find(motor), std::wstring::npos);

    const std::wstring empty = (folder.Path() / "empty.HD").wstring();
    // A proper container of the right kind but without a list passes the read and fails in the
    // next step, hence the different result.
    ASSERT_TRUE(zkx::EncodedXMLFile(dravik::MakeDravikFileHeader()).Write(empty).Ok());
    const app::LoadedDownloadFile noList = app::LoadFactorySettingsFile(empty, 2);
    EXPECT_EQ(noList.result_, app::DownloadFileLoad::kParameterList);
    EXPECT_EQ(noList.errorText_, L"E1401 Unable to add parameters to XML data!");
}

// A file made elsewhere may hold UTF-8 with bytes that are none: a value
// they spoil is left out of the write, the load names it for the log, and
// the other values go as planned, by either loader.
TEST(DownloadFileLoad, AValueThatDoesNotReadIsLeftOutOfTheWrite)
{
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    zktest::TempFolder folder;
    // Builds one parameter with a value and write level 2, so both parameters would be planned at
    // level 2 if their values were readable.
    const auto parameter = [](const std::string& id, const std::string& value) {
        return "<parameter id=\"#" + id + "\"><property-map><property key=\"value\" type=\"double\" value=\"" +
               value + "\"/><property key=\"pwl_wr\" type=\"long\" value=\"2\"/></property-map></parameter>";
    };
    // The byte 0xFF never occurs in UTF-8. The literal is split after it because a hex escape
    // takes in all hex digits that follow, so an attached 5 would become part of the escape.
    const std::string entry = "<Device type=\"Dravik\"><parameterlist>" + parameter("00020001", "1\xFF" "5") +
                              parameter("00020002", "2.5") + "</parameterlist></Device>";
    const std::wstring path = (folder.Path() / "elsewhere.inv").wstring();
    // Writes the entry's bytes as they are; the text could not be produced from a well-formed XML
    // tree.
    ASSERT_TRUE(zkx::WriteEncodedEntry(path, dravik::MakeDravikFileHeader(), {entry}).Ok());
    const std::wstring warning =
        L"Values in '" + path + L"' could not be read; these parameters are left without them: #00020001";
    // A failed ASSERT leaves just this lambda, so the second loader is checked even when the first
    // one fails.
    const auto check = [&](const app::LoadedDownloadFile& loaded, const char* what) {
        ASSERT_EQ(loaded.result_, app::DownloadFileLoad::kLoaded) << what << ": " << loaded.errorText_;
        // 0x20001 still has a readable write level and would be planned; it is missing because the
        // loader removes unread ids afterwards.
        EXPECT_EQ(loaded.plan_.ids_, (std::vector<NativeID>{0x20002})) << what;
        EXPECT_EQ(loaded.warningText_, warning) << what;
    };
    check(app::LoadDownloadFile(path, 2), "download");
    check(app::LoadFactorySettingsFile(path, 2), "factory settings");
}

} // namespace
