// The developer panel on a drive that dravik-emu plays over COM3, with a
// lookup table and a pulse map in its memory: "&Read" fills the panel from
// the drive, what "&Write" sends is what the next read brings back, and the
// drive's memory, read by zkprobe once the program has let go of the line,
// holds the lookup-table file zkprobe builds from the same list.

#include "commissioning/developer_panel.h"
#include "commissioning/model/developer_files.h"

#include "shell/dravik_device_document.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "zk/xml/xml_writer.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "model/parameter_list_xml.h"

#include <gtest/gtest.h>
#include <wx/activityindicator.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Over the shipped drive: lookup table and pulse map on (feature bits 11
// and 12), a header with 1234 and "EMU", UNIVERSAL 5, 6, 7 in use, the pulse map counting.
// A fixture item holds at most 255 zeros.
std::string Zeros(size_t count)
{
    // Splits the count into items of at most 200, each with a leading blank: 256 gives " zeros:200
    // zeros:56", and 0 gives an empty string.
    std::string items;
    for (; count > 0; count -= std::min<size_t>(count, 200))
        items += " zeros:" + std::to_string(std::min<size_t>(count, 200));
    return items;
}

// Writes the fixture that the emulator gets on top of the default one and returns its path. It
// sets table 230 and two memory ranges, the lookup table at 0x100B000 and the pulse map at
// 0x100A740, the addresses the test reads back at its end.
fs::path WriteFixture(const fs::path& folder)
{
    std::string table = "page 0 0x100B000 = u32:1234 u16:3 u16:0 u32:0 u32:0 \"EMU\":16 f32:0.5 f32:1.5" + Zeros(256);
    // The 12 bytes of 5, 6 and 7 fill 1024 bytes together with 1012 zeros; the other 1024 zeros
    // follow them.
    table += " u32:5 u32:6 u32:7" + Zeros(1012 + 1024) + "\n";
    std::string pulseMap = "page 0 0x100A740 =";
    // 557 words make 2228 bytes. The test later writes as many words in falling order, so each
    // word but the middle one changes.
    for (int i = 0; i < 557; ++i)
        pulseMap += " u32:" + std::to_string(i);
    const fs::path path = folder / "developer.fixture";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // emulator is given its path.
    std::ofstream(path) << "table 230 = FF 1F 00 30 00 30 zeros:58\n" << table << pulseMap << "\n";
    return path;
}

constexpr size_t kPageReadBytes = 250;
// Offset of the byte that carries kLutFileFlag. In the fixture the fifth header field starts here:
// 4 + 2 + 2 + 4 = 12.
constexpr size_t kTypeFlagsOffset = 12;

// LENGTH bytes of the drive's memory from ADDRESS as zkprobe ziv-session
// reads them over the line, in reads of up to 250 bytes; fewer when a read
// failed.
std::vector<uint8_t> ReadDriveMemory(const fs::path& line, uint32_t address, size_t length)
{
    // One probe run does all the reads, each adding four words to its command line. For 2228 bytes
    // that makes eight reads of 250 bytes and a last one of 228.
    std::vector<std::string> words{ZKPROBE_PATH, "ziv-session", "serial.ziv:COM3", "--port", "COM3=" + line.string()};
    for (size_t at = 0; at < length; at += kPageReadBytes) {
        words.insert(words.end(), {"read-page", "0", std::to_string(address + at),
                                   std::to_string(std::min(kPageReadBytes, length - at))});
    }
    zktest::SpawnedProcess probe(words);
    std::vector<uint8_t> bytes;
    for (std::string text = probe.ReadLine(); !text.empty(); text = probe.ReadLine()) {
        // "read-page 0 A N -> 0 len=N 0a1b... changed=0"
        const size_t data = text.find(" len=");
        // Other output and failed reads are skipped, not reported; the caller notices them because
        // the result is too short.
        if (text.rfind("read-page", 0) != 0 || text.find(" -> 0 ") == std::string::npos || data == std::string::npos)
            continue;
        // The search starts behind the blank of " len=", so it finds the blank after the number.
        // In "len=2 0a1b changed=0" first is at the "0" of "0a" and end at the blank before
        // "changed", which gives the bytes 0x0A and 0x1B.
        const size_t first = text.find(' ', data + 1) + 1;
        const size_t end = text.find(" changed=");
        for (size_t i = first; i + 1 < end; i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    probe.End();
    return bytes;
}

// The bytes of zkprobe lut-build for the document's parameter list.
std::vector<uint8_t> BuildLutFileWithProbe(const fs::path& folder, const zkx::ParameterObjectVector& parameters)
{
    // The parameters go out as an XML list that a separate zkprobe process turns into the file, so
    // the expected bytes do not come from the panel's own write path.
    zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
    EXPECT_TRUE(zkx::WriteParameterList(device, parameters));
    const fs::path list = folder / "list.xml";
    // Binary mode keeps the encoded bytes as they are, and the stream is closed before the probe
    // opens the list.
    std::ofstream(list, std::ios::binary) << zk::EncodeXmlDocument(device);
    const fs::path target = folder / "lut.bin";
    zktest::SpawnedProcess probe({ZKPROBE_PATH, "lut-build", list.string(), target.string()});
    while (!probe.ReadLine().empty()) {
    }
    EXPECT_EQ(probe.End(), 0);
    std::ifstream file(target, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Holds the emulator, the recording services and the document manager for a test. The order of the
// members matters: previousSources is saved before the constructor body replaces the sources, and
// folder_ has to exist before emulator_, whose fixture is written into it.
class DeveloperLinkTest : public ::testing::Test {
protected:
    DeveloperLinkTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~DeveloperLinkTest() override
    {
        // Documents close first, while the services and the emulator still exist; members are
        // destroyed only after this body.
        manager.CloseDocuments(true);
        // Walks a copy of the list, so a frame that leaves it meanwhile does not disturb the loop.
        // Destroy only schedules the deletion of a top-level window, hence the pumping until no
        // frame is left.
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }
    // Presses the read button by event and pumps until the panel stops its activity indicator.
    // Returns false when that has not happened after 20 seconds.
    static bool ReadsBack(DeveloperPanel* panel)
    {
        wxCommandEvent read(wxEVT_BUTTON, DeveloperPanel::kReadButtonId);
        panel->ProcessWindowEvent(read);
        return zktest::PumpUntil([&] { return !panel->GetActivityIndicator()->IsRunning(); }, 20s);
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-developer-link"};
    zktest::EmulatorOnCom3 emulator_{folder_.Path(), DRAVIK_EMU, FIXTURES "/default.fixture",
                                     {"--fixture", WriteFixture(folder_.Path()).string()}};
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

// Goes through three stages with one document: read the fixture into the panel, write changed
// lists and read them back, then close the document and compare the drive's memory with what was
// sent.
TEST_F(DeveloperLinkTest, ReadFillsThePanelAndWhatWriteSendsReadsBack)
{
    services.quiet = true;
    services.SetAccessLevel(5);
    auto* document = dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    // The program folder is set between creating and opening the document, so it is in place when
    // the open starts.
    document->Core().Files().SetProgramFolder(ZK_SOURCE_FOLDER);
    ASSERT_TRUE(document->OnOpenDocument("serial.ziv:COM3"));
    dravik::DravikDocumentCore& core = document->DravikCore();
    ASSERT_TRUE(zktest::PumpUntil(
        [&] { return core.GetState() == zkx::DocumentState::kReady && core.MmiReads().GetMmiReadIndex() == -1; }, 60s));
    ASSERT_TRUE(core.Values().HasLutData());

    auto* panel = new DeveloperPanel(document, document->GetDocumentWindow(), "panel");
    ASSERT_NE(panel->GetPulseMapText(), nullptr);
    ASSERT_TRUE(ReadsBack(panel));
    EXPECT_EQ(panel->GetHeaderGrid()->GetCellValue(0, 0), "1234");
    EXPECT_EQ(panel->GetHeaderGrid()->GetCellValue(5, 0), "EMU");
    EXPECT_TRUE(panel->GetUniversalText()->GetValue().StartsWith("5, 6, 7, 0")) << panel->GetUniversalText()->GetValue();
    EXPECT_TRUE(panel->GetPulseMapText()->GetValue().StartsWith("0, 1, 2, 3")) << panel->GetPulseMapText()->GetValue();

    wxTextCtrl* universal = panel->GetUniversalText();
    universal->ChangeValue("9,8,7,6");
    // OnListEnter ignores a text that is not modified, and ChangeValue does not set that flag.
    universal->MarkDirty();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, DeveloperPanel::kUniversalTextId);
    universal->ProcessWindowEvent(enter);
    // The pulse map counted down instead of up.
    std::string pulseMap;
    std::vector<uint8_t> pulseMapBytes;
    // Word i holds 556 - i, and its bytes are kept low byte first: the first word, 556 or 0x22C,
    // gives 2C 02 00 00.
    for (uint32_t i = 0; i < 557; ++i) {
        const uint32_t value = 556 - i;
        pulseMap += (i == 0 ? "" : ",") + std::to_string(value);
        for (int shift = 0; shift < 32; shift += 8)
            pulseMapBytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    wxTextCtrl* pulseMapText = panel->GetPulseMapText();
    pulseMapText->ChangeValue(pulseMap);
    pulseMapText->MarkDirty();
    wxCommandEvent pulseMapEnter(wxEVT_TEXT_ENTER, DeveloperPanel::kPulseMapTextId);
    pulseMapText->ProcessWindowEvent(pulseMapEnter);
    // Built from the parameters before the write, to be compared with the same blocks built after
    // the values were read back.
    const ZIV::ZivLookupTableHeader sentHeader = ZIV::BuildLutHeader(*core.GetParameters());
    const ZIV::LutData sentData = ZIV::BuildLutData(*core.GetParameters());
    wxCommandEvent write(wxEVT_BUTTON, DeveloperPanel::kWriteButtonId);
    panel->ProcessWindowEvent(write);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !panel->GetActivityIndicator()->IsRunning(); }, 20s));

    // Forget the values, then read what the drive holds now.
    universal->ChangeValue("0");
    universal->MarkDirty();
    universal->ProcessWindowEvent(enter);
    ASSERT_TRUE(ReadsBack(panel));
    EXPECT_TRUE(universal->GetValue().StartsWith("9, 8, 7, 6, 0")) << universal->GetValue();
    const ZIV::ZivLookupTableHeader readHeader = ZIV::BuildLutHeader(*core.GetParameters());
    const ZIV::LutData readData = ZIV::BuildLutData(*core.GetParameters());
    EXPECT_TRUE(std::equal(std::begin(sentHeader.bytes), std::end(sentHeader.bytes), readHeader.bytes));
    EXPECT_TRUE(std::equal(std::begin(sentData.table.bytes), std::end(sentData.table.bytes), readData.table.bytes));
    for (const auto& line : services.loggedErrors)
        ADD_FAILURE() << std::string(line.begin(), line.end());
    // Needs the document's parameter list, so it runs before the document is closed.
    const std::vector<uint8_t> lutFile = BuildLutFileWithProbe(folder_.Path(), *core.GetParameters());
    panel->Destroy();
    zktest::Pump(50ms);
    // An unmodified document closes without asking whether to save.
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));

    // The file marks itself in the type flags; the drive's block does not.
    std::vector<uint8_t> lutBlock = ReadDriveMemory(folder_.Path() / "ttya", 0x100B000, ZIV::kLutBlockBytes);
    // The sizes are asserted before a byte is indexed below, since a failed read leaves the block
    // short.
    ASSERT_EQ(lutFile.size(), ZIV::kLutBlockBytes);
    ASSERT_EQ(lutBlock.size(), ZIV::kLutBlockBytes);
    EXPECT_EQ(lutBlock[kTypeFlagsOffset] & commissioning::kLutFileFlag, 0u);
    lutBlock[kTypeFlagsOffset] |= commissioning::kLutFileFlag;
    EXPECT_EQ(lutBlock, lutFile);
    // Compares against the bytes worked out in the test itself, not against a block built by the
    // program.
    EXPECT_EQ(ReadDriveMemory(folder_.Path() / "ttya", 0x100A740, pulseMapBytes.size()), pulseMapBytes);
}

} // namespace
