// The parameter frame and pane over a drive's document opened from
// "serial.ziv:COM3", with dravik-emu on the other end of the line logging
// the frames it exchanges: the frame's Read reads the drive again, switching
// automatic writing on writes a changed value to the drive, and a written
// drive type has the drive-type flags read once for the pane and once for
// the frame.

#include "model/parameter_error_text.h"
#include "shell/dravik_device_document.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "parameters/parameter_frame.h"
#include "parameters/parameter_grid.h"
#include "parameters/parameter_main_panel.h"
#include "support/emulator_frame_log.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/property/value_table.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/combo_box.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr zkx::NativeID kMaxFrequency = 0x20001;
constexpr zkx::NativeID kDriveType = 0x2016E;

// The shipped drive with feature 42, which has the drive-type flags read
// again after the drive type was written.
fs::path WriteFixture(const fs::path& folder)
{
    const fs::path path = folder / "drive-type-flags.fixture";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the emulator is given its path.
    std::ofstream(path) << "include " FIXTURES "/default.fixture\n"
                        << "table 230 = FF 07 00 30 00 34 zeros:58\n"
                        << "table 232 = zeros:29\n";
    return path;
}

// Starts the emulator on a fixture of its own and keeps its frame log in the temporary folder. A
// test calls Connect first and then opens windows over the document; the destructor takes
// everything down in the reverse direction: windows, document, remaining frames.
class ParameterWindowsLinkTest : public testing::Test {
protected:
    // Faults of the drive follow the emulator's log option.
    explicit ParameterWindowsLinkTest(const std::vector<std::string>& faults = {})
        : emulator_{folder_.Path(), DRAVIK_EMU, WriteFixture(folder_.Path()).string(), WithLog(faults)}
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
        // Level five holds for each test of the fixture, including the one that opens the
        // administration frames.
        services.SetAccessLevel(5);
    }
    ~ParameterWindowsLinkTest() override
    {
        // The windows over the document go before it.
        for (wxWindow* window : windows_) {
            // A pane lets go of the document before it is destroyed, so its teardown no longer
            // works on it.
            if (auto* pane = dynamic_cast<MainPanel*>(window))
                pane->SetDocument(nullptr);
            window->Destroy();
        }
        // Destroy only schedules a frame's deletion; the pump carries it out while the document
        // still exists.
        zktest::Pump(100ms);
        if (document)
            document->Modify(false);
        manager.CloseDocuments(true);
        // Works on a copy, because the list of frames may change while they are being destroyed.
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        // Waits until the last frame is gone, since the manager is a member and goes right after
        // this destructor.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }

    void Connect()
    {
        // Creating the document does not open it yet, which leaves room to set the program folder
        // before OnOpenDocument.
        document = dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
        ASSERT_NE(document, nullptr);
        document->Core().Files().SetProgramFolder(ZK_SOURCE_FOLDER);
        ASSERT_TRUE(document->OnOpenDocument("serial.ziv:COM3"));
        dravik::DravikDocumentCore& core = document->DravikCore();
        // Waits for the ready state and also for the MMI reads to finish, which an index of -1
        // shows. Otherwise reads from opening could still reach the log while a test counts
        // frames.
        ASSERT_TRUE(zktest::PumpUntil(
            [&] { return core.GetState() == zkx::DocumentState::kReady && core.MmiReads().GetMmiReadIndex() == -1; }, 120s));
    }
    ParameterFrame* OpenFrame(int type = 0)
    {
        auto* frame =
            new ParameterFrame(type, -1, document, nullptr, document->GetDocumentWindow(), wxString(), "frame");
        frame->SetToolImageProgramFile(fs::path(ZK_SOURCE_FOLDER) / "dravikpc");
        // Listed so that the destructor destroys it before the document closes.
        windows_.push_back(frame);
        // The tool bar is not there at once, and tests look up tools on it, so the frame is
        // returned only after waiting for it.
        EXPECT_TRUE(zktest::PumpUntil([&] { return frame->GetToolBar() != nullptr; }));
        return frame;
    }
    int Frames(const std::string& frame, const std::string& detail) const
    {
        return zktest::CountFrameLogLines(log_, frame, detail);
    }
    // Parameter records written to the drive, holding the bytes given.
    int ParameterWrites(const std::string& bytes = " ") const
    {
        // The log is read from its start on each call, so the count covers the whole run of the
        // emulator. A test takes a count beforehand and looks at the difference.
        std::ifstream file(log_);
        int count = 0;
        // A line counts when it holds all the parts. The default of a single space is in each line
        // that matches the others, so it narrows nothing.
        for (std::string line; std::getline(file, line);)
            count += line.find(" > 0 WR_RD_TABLE ") != std::string::npos &&
                     line.find(" table=9 ") != std::string::npos && line.find(" mode=0 ") != std::string::npos &&
                     line.find(bytes) != std::string::npos;
        return count;
    }

    std::vector<std::string> WithLog(std::vector<std::string> faults) const
    {
        // The log option goes in front: {"--refuse-write", "1:2"} becomes {"--log", path,
        // "--refuse-write", "1:2"}.
        faults.insert(faults.begin(), {"--log", log_.string()});
        return faults;
    }

    // Initialised before the constructor's body replaces the sources, so it holds the earlier ones
    // for the destructor to put back.
    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-parameter-windows-link"};
    // Stands after folder_ and before emulator_, because the path is made from the one and passed
    // to the other during construction.
    const fs::path log_ = folder_.Path() / "frames.log";
    zktest::EmulatorOnCom3 emulator_;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
    // With ZK_SCREENSHOT set, the display with the window raised.
    static void Screenshot(wxWindow* window, const std::string& name)
    {
        // The variable is the start of the file name: a prefix of "out/run" and the name "values"
        // give "out/run-values.png".
        const char* prefix = std::getenv("ZK_SCREENSHOT");
        if (!prefix)
            return;
        window->Raise();
        zktest::Pump(300ms);
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(prefix) + "-" + name + ".png"));
    }

    // Set by Connect and owned by the manager. It stays null if creation fails, which the
    // destructor allows for.
    DravikDeviceDocument* document = nullptr;
    std::vector<wxWindow*> windows_;
};

TEST_F(ParameterWindowsLinkTest, ReadReadsTheDriveAgainAndRefreshesTheGroups)
{
    Connect();
    ParameterFrame* frame = OpenFrame();
    // Opening the document may already have logged such frames, so only growth beyond this count
    // shows that Read went to the drive again.
    const int before = Frames(" > 0 WR_RD_TABLE ", " table=9 ");
    {
        // The read dialog ends by itself; the guard only keeps a fault from hanging.
        zktest::ModalAnswer guard([](wxDialog&) {}, 60s);
        wxCommandEvent read(wxEVT_MENU, ParameterFrame::kReadId);
        frame->ProcessWindowEvent(read);
    }
    EXPECT_GT(Frames(" > 0 WR_RD_TABLE ", " table=9 "), before);
    // The group box must offer as many entries as the document's own filter group table.
    EXPECT_EQ(static_cast<int>(frame->GetGroupCombo()->GetCount()),
              zk::ValueTable(document->Core().Ids().GetFilterGroupTable(false, false)).GetCount());
    EXPECT_GT(frame->GetGrid()->GetModel().GetRowCount(), 0);
    // No message is expected; a recorded one fails the test and shows its text.
    for (const auto& box : services.messageBoxes)
        ADD_FAILURE() << wxString(box.message);
    Screenshot(frame, "values");
}

TEST_F(ParameterWindowsLinkTest, SwitchingAutoWriteOnWritesTheChangedValue)
{
    Connect();
    ParameterFrame* frame = OpenFrame();
    ASSERT_NE(frame->GetAutoWriteBox(), nullptr);
    // Automatic writing is still off, so the change only marks the parameter as modified, and the
    // write counted later comes from switching it on.
    ASSERT_EQ(
        document->Core().Editing().SetParameterValue(kMaxFrequency, L"value", zk::VariantValue(55.0), false, nullptr, 0), 0);
    EXPECT_TRUE(document->Core().Values().HasModifiedParameters());
    const int before = ParameterWrites();
    {
        zktest::ModalAnswer guard([](wxDialog&) {}, 60s);
        wxCheckBox* box = frame->GetAutoWriteBox();
        // SetValue sends no event, so the checkbox event that a click would cause is built and
        // sent by hand.
        box->SetValue(true);
        wxCommandEvent check(wxEVT_CHECKBOX, box->GetId());
        check.SetEventObject(box);
        check.SetInt(1);
        box->ProcessWindowEvent(check);
        // Waiting inside the block keeps the guard in place while the write runs.
        zktest::PumpUntil([&] { return ParameterWrites() > before; }, 20s);
    }
    EXPECT_TRUE(document->Core().IsAutoWrite());
    EXPECT_EQ(ParameterWrites(), before + 1);
    // 55.0 as the record's little-endian float.
    EXPECT_EQ(ParameterWrites("00005c42"), 1);
    // The modified mark may go later than the write appears in the log, so this waits as well.
    EXPECT_TRUE(zktest::PumpUntil([&] { return !document->Core().Values().HasModifiedParameters(); }, 10s));
}

TEST_F(ParameterWindowsLinkTest, AWrittenDriveTypeHasTheFlagsReadForThePaneAndTheFrame)
{
    Connect();
    OpenFrame();
    auto* pane = new ParameterMainPanel(-1, document, document->GetDocumentWindow());
    windows_.push_back(pane);
    pane->Show();
    const int before = Frames(" > 0 RD_TABLE ", " table=232 ");
    ASSERT_EQ(document->Core().Editing().SetParameterValue(kDriveType, L"value", zk::VariantValue(3.0), true, nullptr, 0), 0);
    // One read is due for the pane and one for the frame. Waiting for at least two and then
    // pumping on gives a surplus third read time to appear, which the exact count below would
    // catch.
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames(" > 0 RD_TABLE ", " table=232 ") >= before + 2; }, 20s));
    zktest::Pump(300ms);
    EXPECT_EQ(Frames(" > 0 RD_TABLE ", " table=232 "), before + 2);
}

TEST_F(ParameterWindowsLinkTest, AtLevelFiveTheAdministrationFramesCreateAndTheCommissioningPaneStarts)
{
    Connect();
    for (const int type : {1, 3}) {
        SCOPED_TRACE(type);
        ParameterFrame* frame = OpenFrame(type);
        EXPECT_NE(frame->GetMenuBar()->FindItem(ParameterFrame::kNewEntryId), nullptr);
        EXPECT_NE(frame->GetToolBar()->FindById(ParameterFrame::kReadId), nullptr);
        EXPECT_GT(frame->GetGrid()->GetModel().GetRowCount(), 0);
        Screenshot(frame, type == 1 ? "administration" : "mmi-administration");
        // Only hidden, so the next type's frame opens alone on the display; the destructor
        // destroys both.
        frame->Hide();
    }
    wxWindow* main = document->GetDocumentWindow();
    // Gives the document window a fixed size, which the pane then fills for the screenshot.
    main->SetClientSize(900, 600);
    auto* pane = new ParameterMainPanel(33, document, main);
    windows_.push_back(pane);
    pane->SetSize(main->GetClientSize());
    pane->Show();
    EXPECT_NE(pane->FindWindow(ParameterMainPanel::kCommissioningId), nullptr);
    Screenshot(main, "pane-33");
}

// The drive refuses the second write of the maximum frequency's record.
class RefusedWriteLinkTest : public ParameterWindowsLinkTest {
protected:
    RefusedWriteLinkTest() : ParameterWindowsLinkTest({"--refuse-write", "1:2"}) {}
};

// A value changed twice in the grid before the drive answered the first
// write: the first is taken, the second refused, and the grid says so for
// the second alone.
TEST_F(RefusedWriteLinkTest, TheGridReportsTheRefusalOfTheSecondOfTwoQuickWrites)
{
    Connect();
    ParameterFrame* frame = OpenFrame();
    // Set on the core directly, so each of the grid's changes goes to the drive without the
    // checkbox.
    document->Core().SetAutoWrite(true);
    ParameterGrid* grid = frame->GetGrid();
    const int row = grid->GetModel().FindRow(kMaxFrequency);
    const int column = grid->GetModel().FindColumn(L"value");
    ASSERT_GE(row, 0);
    ASSERT_GE(column, 0);
    const int before = ParameterWrites();
    // No events are pumped between the two changes, so the second is made before this side handles
    // an answer to the first.
    ASSERT_TRUE(grid->SetParameterValue(row, column, zk::VariantValue(55.0)));
    ASSERT_TRUE(grid->SetParameterValue(row, column, zk::VariantValue(56.0)));
    // The refused write is logged like the accepted one, hence two more than before.
    ASSERT_TRUE(zktest::PumpUntil([&] { return ParameterWrites() == before + 2; }, 20s));
    // The refusal's answer follows the second write at once.
    EXPECT_TRUE(zktest::PumpUntil([&] { return !services.messageBoxes.empty(); }, 10s));
    // Gives a second box time to appear, so that the count of one also proves that the accepted
    // write was not reported.
    zktest::Pump(300ms);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    // The expected text is built by the document from the drive's code 49 and the parameter. The
    // check after it pins the number E249 on its own, so a wrong conversion on both sides would
    // still show.
    EXPECT_EQ(services.messageBoxes[0].message,
              document->Core().Values().FormatParameterError(zkx::ToParameterError(49), kMaxFrequency));
    EXPECT_NE(services.messageBoxes[0].message.find(L"E249"), std::wstring::npos);
}

} // namespace
