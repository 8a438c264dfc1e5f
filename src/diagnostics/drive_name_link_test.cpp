// The name dialogs on a drive that dravik-emu plays over COM3: the PROFINET
// name read, edited and written, as zkprobe then reads it from the drive;
// Write stays off on a drive that may not take a name; a Bluetooth name too
// long for the check shows in full, and an empty one reaches the drive as
// its "unused" marker while the field stays empty.

#include "diagnostics/drive_name_dialogs.h"

#include "diagnostics/drive_link_test_support.h"
#include "diagnostics/model/service_dialog_texts.h"
#include "support/spawned_process.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Parameter 189's second text, the Bluetooth name: twelve characters.
constexpr const char* kLongBluetoothName = "Pumpstation1";
constexpr const char* kBluetoothFixture = "record 9 189 = u16:25789 22 05 \"Pegel 5\":16 \"Pumpstation1\":16 \"%\":8 "
                                          "f32:0.0 f32:200.0 f32:90.0 f32:90.0\n";
// Where the drive keeps the header of its PROFINET name.
constexpr unsigned kNameHeaderAddress = 0x1007CF0;
// What the drive takes for "no name".
constexpr const char* kUnusedMarker = "nicht verwendet";
// Feature byte 0 without bit 7: the drive takes no PROFINET name.
constexpr const char* kNoNameWriteFixture = "table 230 = 7F 07 00 30 00 30 zeros:58\n";

class DriveNameLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    DriveNameLinkTest() : DiagnosticsLinkTest("zktest-drive-name-link") {}

    // The shipped drive with the lines over it.
    void StartDriveWith(const std::string& lines)
    {
        std::vector<std::string> options{"--log", LogPath().string()};
        if (!lines.empty()) {
            const std::filesystem::path fixture = Folder() / "over.fixture";
            std::ofstream(fixture) << lines;
            options.insert(options.begin(), {"--fixture", fixture.string()});
        }
        StartDrive(FIXTURES "/default.fixture", options);
    }
    // What zkprobe's service ops print for the drive on COM3.
    std::vector<std::string> ProbeDrive(const std::string& op) const
    {
        zktest::SpawnedProcess probe(
            {ZKPROBE, "ziv-service", "serial.ziv:COM3", "--settings", (Folder() / "settings.conf").string(), op});
        std::vector<std::string> lines;
        for (std::string line = probe.ReadLine(); !line.empty(); line = probe.ReadLine())
            lines.push_back(line);
        return lines;
    }
    static std::string Hex(const std::string& text)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (const unsigned char c : text)
            hex += {kDigits[c >> 4], kDigits[c & 0xF]};
        return hex;
    }
    static wxTextCtrl* NameField(wxDialog& dialog)
    {
        return static_cast<wxTextCtrl*>(dialog.FindWindow(DriveNameDialog::kTextId));
    }
    static bool CanWrite(wxDialog& dialog) { return dialog.FindWindow(DriveNameDialog::kWriteId)->IsEnabled(); }
    static wxString StatusOf(wxDialog& dialog)
    {
        return static_cast<wxStatusBar*>(dialog.FindWindowByName("statusBar", &dialog))->GetStatusText(0);
    }
};

TEST_F(DriveNameLinkTest, TheProfinetNameIsReadEditedAndWrittenToTheDrive)
{
    StartDriveWith({});
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    {
        ProfinetNameDialog dialog(document, document->GetDocumentWindow(), "PROFINET Name : Inverter");
        wxTextCtrl* field = NameField(dialog);
        ASSERT_TRUE(zktest::PumpUntil([&] { return !field->IsEmpty(); }, 20s));
        EXPECT_TRUE(CanWrite(dialog)) << field->GetValue();

        field->SetValue("Plc-7");
        EXPECT_EQ(StatusOf(dialog), "Invalid character at position 1");
        EXPECT_FALSE(CanWrite(dialog));
        field->SetValue("plc-7.line-2");
        EXPECT_EQ(StatusOf(dialog), "");
        ASSERT_TRUE(CanWrite(dialog));
        PressButton(dialog, DriveNameDialog::kWriteId);
        // The name's header goes last, once both labels are written.
        EXPECT_TRUE(Logged("WR_PAGE", "address=" + std::to_string(kNameHeaderAddress) + " "));
    }
    EXPECT_TRUE(services.messageBoxes.empty());
    CloseDrive(document);
    EXPECT_EQ(ProbeDrive("host-name"), (std::vector<std::string>{"result=0", "plc-7.line-2"}));
}

TEST_F(DriveNameLinkTest, WithoutTheWriteFeatureAValidNameLeavesWriteOff)
{
    StartDriveWith(kNoNameWriteFixture);
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->Core().Values().GetOption(L"FeatureWriteProfiNetName"));
    {
        ProfinetNameDialog dialog(document, document->GetDocumentWindow(), "PROFINET Name : Inverter");
        wxTextCtrl* field = NameField(dialog);
        ASSERT_TRUE(zktest::PumpUntil([&] { return !field->IsEmpty(); }, 20s));
        field->SetValue("plc-1");
        EXPECT_EQ(StatusOf(dialog), "");
        EXPECT_FALSE(CanWrite(dialog));
    }
    CloseDrive(document);
}

TEST_F(DriveNameLinkTest, ALongBluetoothNameShowsInFullAndAnEmptyOneIsWrittenAsUnused)
{
    StartDriveWith(kBluetoothFixture);
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    {
        BluetoothNameDialog dialog(document, document->GetDocumentWindow(), "Bluetooth Name : Inverter");
        wxTextCtrl* field = NameField(dialog);
        EXPECT_FALSE(CanWrite(dialog)) << "before the drive's name is read";
        ASSERT_TRUE(zktest::PumpUntil([&] { return field->GetValue() == kLongBluetoothName; }, 20s))
            << field->GetValue();
        EXPECT_EQ(StatusOf(dialog), diagnostics::texts::BluetoothInvalidName.GetText());
        EXPECT_FALSE(CanWrite(dialog));

        field->SetValue(wxString());
        ASSERT_TRUE(CanWrite(dialog));
        PressButton(dialog, DriveNameDialog::kWriteId);
        EXPECT_TRUE(Logged("table=9 address=0 ", Hex(std::string("\xbd\x64")) + "2205" + Hex("Pegel 5")));
        EXPECT_TRUE(Logged("table=9 address=0 ", Hex(kUnusedMarker)));
        EXPECT_TRUE(field->IsEmpty());
        EXPECT_TRUE(zktest::PumpUntil([&] { return !document->DravikCore().Values().HasModifiedParameters(); }, 20s))
            << "the drive's answer leaves nothing unsent";
    }
    EXPECT_TRUE(services.messageBoxes.empty());
    CloseDrive(document);
}

} // namespace
