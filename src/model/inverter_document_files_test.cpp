/*
 * Checks what a document does with the files of its program folder, and with the values, texts and
 * listeners around them, on a real temporary folder. The fixture installs recording services and
 * builds a document on a recording shell, so message boxes and shell events can be examined after
 * each call. Tests put parameters in, write the files they need, run one operation and compare
 * paths, options, property states and messages. The overlay tests also compare the whole parameter
 * list as XML, to show that a refused file left nothing behind.
 */
#include "inverter_document_test_support.h"
#include "model/document_notification_ids.h"
#include "model/parameter_list_xml.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/rpn/rpn_calculator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Overlay = zkx::DocumentFiles::OverlayResult;
using zkx::NativeID;
using zktest::RecordingDocumentShell;
using zktest::kHandler;

struct DocumentFiles : ::testing::Test {
    zktest::RecordingAppServices services;
    // The order of the members matters: the services are installed before the shell and the
    // document are built and, as members are destroyed in reverse, stay installed until both are
    // gone.
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder program;
    RecordingDocumentShell shell;
    zktest::TestDocument document{shell};

    // Turns the document away from the folder of the test program before a test body runs.
    DocumentFiles() { document.Files().SetProgramFolder(program.Path()); }

    void WriteFile(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = program.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps "\n" as one character on each platform, so the file holds exactly the
        // text given by the test.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A snapshot for comparing the parameters before and after a refused overlay.
    std::wstring ListText() const
    {
        zk::XmlTreeNode node = zk::XmlTreeNode::CreateElement(L"Device");
        zkx::WriteParameterList(node, *document.GetParameters());
        return node.ToXmlText();
    }
};

TEST_F(DocumentFiles, FirmwareVersionFromTheSoftwareText)
{
    struct Case {
        const wchar_t* text;
        uint32_t version;
    };
    // The rows run in order on one document, and the second relies on the first: "01.2" keeps
    // 1.23, which is 0x00010017 as 23 is 0x17. "12-05" shows that the separator need not be a
    // point, and the last row that a text can also end in the all-ones value for no version.
    const Case cases[] = {
        {L"01.23", 0x00010017},
        {L"01.2", 0x00010017},  // too short: the version before stays
        {L"12-05", 0x000C0005},
        {L"x1.23", 0x00010017},
        {L"1.234", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        document.Put(0xC0001, L"value", c.text);
        document.Device().UpdateFirmwareVersion();
        EXPECT_EQ(document.Device().GetFirmwareVersion(), c.version) << c.text;
    }
}

TEST_F(DocumentFiles, FactorySettingsByVersionAndType)
{
    // No software text has been put yet, so this covers a version that FindFactorySettings
    // rejects.
    document.Files().FindFactorySettings();
    EXPECT_EQ(document.Files().GetFactorySettingsPath(), L"");
    EXPECT_FALSE(document.Values().GetOption(L"FactorySettings"));
    document.Put(0xC0001, L"value", L"02.05");
    document.Device().UpdateFirmwareVersion();
    // The type adds the "mpm" at the end of the name; the rest comes from the version.
    document.deviceType.type = zkx::DeviceType::kMPM;
    document.Files().FindFactorySettings();
    EXPECT_EQ(document.Files().GetFactorySettingsPath(), (program.Path() / "files" / "02.05.defaultmpm").wstring());
    EXPECT_TRUE(document.Values().GetOption(L"FactorySettings"));  // whether or not the file exists
    // An unreadable version has to take back the path and the option set above, not leave them
    // standing.
    document.Put(0xC0001, L"value", L"1.234");
    document.Device().UpdateFirmwareVersion();
    document.Files().FindFactorySettings();
    EXPECT_EQ(document.Files().GetFactorySettingsPath(), L"");
    EXPECT_FALSE(document.Values().GetOption(L"FactorySettings"));
}

TEST_F(DocumentFiles, SchematicChoice)
{
    // The port lets the family count. The files then appear from the least preferred upwards, so
    // the three selections give no schematic, the standard one and the family's own.
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
    document.dravik = true;
    document.Files().SelectSchematicFile();
    EXPECT_EQ(document.Files().GetSchematicFile(), L"");
    WriteFile("schematics/standard.xml", "<x/>");
    document.Files().SelectSchematicFile();
    EXPECT_EQ(document.Files().GetSchematicFile(), L"schematics/standard.xml");
    WriteFile("schematics/cockpit.xml", "<x/>");
    document.Files().SelectSchematicFile();
    EXPECT_EQ(document.Files().GetSchematicFile(), L"schematics/cockpit.xml");

    // A document without a port ignores the family: cockpit.xml exists by now and is still not
    // chosen.
    RecordingDocumentShell fileShell;
    zktest::TestDocument file(fileShell);
    file.Files().SetProgramFolder(program.Path());
    file.dravik = true;
    EXPECT_TRUE(file.OnNewDocument());
    EXPECT_EQ(file.Files().GetSchematicFile(), L"schematics/standard.xml");
    // The refused name must leave the earlier choice in place.
    file.Files().SetSchematicFile(L"schematics/missing.xml");
    EXPECT_EQ(file.Files().GetSchematicFile(), L"schematics/standard.xml");
}

TEST_F(DocumentFiles, OverlayKeepsPendingEdits)
{
    // Both parameters start with the same value and only the first is marked as edited, so the
    // different outcome below comes from the mark alone.
    document.Put(0x20005, L"value", 1.0);
    document.Put(0x20006, L"value", 1.0);
    document.GetParameters()->SetModified(0x20005, L"value");
    WriteFile("resources/customParameter.xml",
              "<CustomParameterVector><parameterlist>"
              "<parameter id=\"#00020005\"><property-map><property key=\"value\" type=\"double\" value=\"9\"/>"
              "<property key=\"label\" type=\"string\" value=\"Ramp\"/></property-map></parameter>"
              "<parameter id=\"#00020006\"><property-map><property key=\"value\" type=\"double\" value=\"8\"/>"
              "</property-map></parameter>"
              "</parameterlist></CustomParameterVector>");
    EXPECT_EQ(document.Files().ReadCustomParameters(nullptr, L"resources/customParameter.xml"), Overlay::kApplied);
    EXPECT_TRUE(document.Values().IsPropertyModified(0x20005, L"value"));
    EXPECT_EQ(document.Values().GetDouble(0x20005, L"value", 0), 1.0);  // the edit, not the overlay's value
    EXPECT_EQ(document.Values().GetLabel(0x20005), L"Ramp");
    // The mark belongs to a property and not to the whole parameter: the label came from the file
    // and is clean beside an edited value.
    EXPECT_FALSE(document.Values().IsPropertyModified(0x20005, L"label"));
    EXPECT_EQ(document.Values().GetDouble(0x20006, L"value", 0), 8.0);
    EXPECT_FALSE(document.Values().IsPropertyModified(0x20006, L"value"));
    // A missing file gives its own result and, as the next line shows, no message box.
    EXPECT_EQ(document.Files().ReadCustomParameters(nullptr, L"resources/none.xml"), Overlay::kMissing);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(DocumentFiles, OverlayXmlErrorNamesItsPosition)
{
    document.Put(0x20005, L"value", 1.0);
    const std::wstring before = ListText();
    WriteFile("custom.xml", "<CustomParameterVector>\n<parameterlist>\n  <parameter id=\"#00020005\"></param>\n");
    EXPECT_EQ(document.Files().ReadCustomParameters(nullptr, L"custom.xml"), Overlay::kXmlError);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    const std::wstring& message = services.messageBoxes[0].message;
    // A search from the back limited to position 0 tests for a prefix; the column itself is left
    // open.
    EXPECT_EQ(message.rfind(L"E1001 Error in line 3, column ", 0), 0u) << message;
    EXPECT_NE(message.find((program.Path() / "custom.xml").wstring()), std::wstring::npos);
    EXPECT_EQ(services.messageBoxes[0].style, zk::message_style::kError);
    EXPECT_EQ(ListText(), before);
}

TEST_F(DocumentFiles, OverlayWithABadIdChangesNothing)
{
    document.Put(0x20005, L"value", 1.0);
    document.GetParameters()->SetModified(0x20005, L"value");
    const std::wstring before = ListText();
    // The bad id stands last on purpose. By then a reader working straight on the document would
    // have overwritten the edited 0x20005 and created 0x20007, which the checks below would
    // notice.
    WriteFile("custom.xml",
              "<CustomParameterVector><parameterlist>"
              "<parameter id=\"#00020005\"><property-map><property key=\"value\" type=\"double\" value=\"9\"/>"
              "</property-map></parameter>"
              "<parameter id=\"#00020007\"><property-map/></parameter>"
              "<parameter id=\"bad\"><property-map/></parameter>"
              "</parameterlist></CustomParameterVector>");
    EXPECT_EQ(document.Files().ReadCustomParameters(nullptr, L"custom.xml"), Overlay::kBadList);
    EXPECT_EQ(ListText(), before);
    EXPECT_FALSE(document.Values().HasParameter(0x20007));
    EXPECT_TRUE(document.Values().IsPropertyModified(0x20005, L"value"));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, L"E1301 Unable to get parameter data from file!");
    // The details name the file and the id text that could not be read.
    EXPECT_EQ(services.messageBoxes[0].details,
              (std::vector<std::wstring>{(program.Path() / "custom.xml").wstring(), L"bad"}));
}

TEST_F(DocumentFiles, CompareValuesAndOptions)
{
    namespace n = zkx::document_notification;
    document.Put(0x20005, L"value", 1.0);
    document.Put(0x20006, L"value", 1.0);
    document.Listeners().AddValueListener(kHandler, 1, n::kCompareValuesOrDataSet);
    // Holds a second data set for 0x20005 and a parameter the document lacks, to show that compare
    // values go to "compare_" properties and create no parameters.
    zkx::ParameterObjectVector other;
    other.CreateAndSet(0x20005, L"value", 2.0, zk::PropertySetMode::kCreateOrStore, nullptr);
    other.CreateAndSet(0x20005, L"value_2", 3.0, zk::PropertySetMode::kCreateOrStore, nullptr);
    other.CreateAndSet(0x20009, L"value", 2.0, zk::PropertySetMode::kCreateOrStore, nullptr);
    document.Comparison().SetCompareValues(other);
    EXPECT_TRUE(document.Comparison().HasCompareValues());
    EXPECT_EQ(document.Values().GetDouble(0x20005, L"compare_value_2", 0), 3.0);
    EXPECT_FALSE(document.Values().HasParameter(0x20009));
    document.Comparison().ClearCompareValues();
    EXPECT_FALSE(document.Comparison().HasCompareValues());
    EXPECT_EQ(shell.events.size(), 3u);

    EXPECT_FALSE(document.Values().GetOption(L"Beep"));
    document.Values().SetOption(L"Beep", true);
    EXPECT_TRUE(document.Values().GetOption(L"Beep"));
    // No text was put for this state, so a question mark stands in for it.
    EXPECT_EQ(document.Device().GetDeviceStateText(3), L"?");
    // The type text is kept as an ordinary parameter value, which the next line reads back by its
    // id.
    document.Device().SetDeviceTypeText(L"MP 4");
    EXPECT_EQ(document.Values().GetString(0x5000C, L"value", L""), L"MP 4");
}

TEST_F(DocumentFiles, LanguageTextsAndDescriptions)
{
    // Of these five, 0x20005 has a German label, 0x20007 is not checked and 0xE0029 has an empty
    // label, so nothing to translate. That leaves 0x20006 and 0xE0002 for the two details expected
    // below.
    document.Put(0x20005, L"label", L"Ramp");
    document.Put(0x20006, L"label", L"Jog");
    document.Put(0x20006, L"dravik_id", L"1.06");
    document.Put(0x20007, L"pwl_rd", 4);  // above 3: not checked
    document.Put(0xE0029, L"label", L"");
    document.Put(0xE0002, L"label", L"Panel");
    zkx::ParameterObjectVector german;
    german.CreateAndSet(0x20005, L"label", L"Rampe", zk::PropertySetMode::kCreateOrStore, nullptr);
    services.SetAccessLevel(5);
    services.answer = zk::message_id::kCancel;
    EXPECT_EQ(document.Templates().CheckLanguageTexts(german, L"Deutsch"), zk::message_id::kCancel);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, L"Text missing in language 'Deutsch'!");
    EXPECT_EQ(services.messageBoxes[0].style, 0x20003u);
    // The parameter is named by its "dravik_id", the MMI entry by the low part of its id: 0xE0002
    // becomes 2.
    EXPECT_EQ(services.messageBoxes[0].details,
              (std::vector<std::wstring>{L"E1501 Parameter 1.06 Jog: Language text is missing!",
                                         L"E1501 MMI data 2: Language text is missing!"}));
    german.CreateAndSet(0x20006, L"label", L"x", zk::PropertySetMode::kCreateOrStore, nullptr);
    german.CreateAndSet(0xE0002, L"label", L"x", zk::PropertySetMode::kCreateOrStore, nullptr);
    // The prepared answer is still kCancel, so kOk shows that the result no longer comes from a
    // message box.
    EXPECT_EQ(document.Templates().CheckLanguageTexts(german, L"Deutsch"), zk::message_id::kOk);

    // An unknown id in the parameter group gets placeholders for number and label; the id on the
    // next line, from another group, is written as eight hex digits.
    EXPECT_EQ(document.Values().DescribeParameter(0x2FFFF), L"Parameter -1 ???:");
    EXPECT_EQ(document.Values().DescribeParameter(0x60001), L"#00060001");
}

TEST_F(DocumentFiles, FormulaListeners)
{
    document.Put(0x20005, L"value", 2.0);
    document.Put(0x20006, L"value", 3.0);
    zk::RPNCalculator formula;
    ASSERT_TRUE(formula.Parse("pushvar 0x20005|pushvar 0x20006:value_2|+", &document.Templates().GetCalcVariables()));
    document.Templates().AddFormulaListeners(kHandler, formula);
    // One entry for each variable, in the order of the formula. An entry holds no property key, so
    // the ":value_2" of the second variable leaves no trace.
    EXPECT_EQ(document.Listeners().GetValueListeners(),
              (std::vector<zkx::ValueListenerEntry>{{kHandler, 6001, 0x20005}, {kHandler, 6001, 0x20006}}));
}

} // namespace
