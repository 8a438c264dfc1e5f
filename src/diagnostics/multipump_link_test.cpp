// The multi-pump windows on drives that dravik-emu plays over COM3 with the
// pump-group fixtures: the master's and the second master's grid after the
// first second, the slave's line, the acknowledge written to the drive and
// a refused one reported, and Exit ending the requests; as the emulator's
// log shows.

#include "diagnostics/drive_link_test_support.h"
#include "diagnostics/multipump_frame.h"
#include "diagnostics/multipump_panel.h"
#include "diagnostics/tool_window_test_support.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A test calls Start with a fixture, then OpenDrive and OpenFrame, and closes the frame before the
// drive at its end. The emulator's log is the witness for what went over the line, the grid for
// what came back.
class MultiPumpLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    MultiPumpLinkTest() : DiagnosticsLinkTest("zktest-multipump-link") {}

    void Start(const char* fixture, std::vector<std::string> extra = {})
    {
        // The log option is added to whatever the test passes, so that Reads always finds the log
        // of the drive just started.
        extra.insert(extra.end(), {"--log", LogPath().string()});
        StartDrive(std::string(FIXTURES "/") + fixture, extra);
    }
    MultiPumpFrame* OpenFrame(DravikDeviceDocument* document)
    {
        // The small host serves only as the parent of the frame under test.
        host_ = zkx::test::ShowFrame(wxSize(10, 10));
        auto* frame = new MultiPumpFrame(document, nullptr, host_, "MultiPump", "frame");
        frame->SetSize(wxSize(1000, 600));
        frame->Show();
        // Expected rather than asserted, because GoogleTest's ASSERT macros need a function
        // returning void.
        EXPECT_TRUE(zkx::test::WaitShown(frame));
        return frame;
    }
    // Waits for the first fill, which the table's first reading brings.
    static bool Filled(wxGrid* grid)
    {
        // Row 5 of the master's column holds a time once the table has been read, so an empty cell
        // means that nothing has arrived yet.
        return zktest::PumpUntil([&] { return !grid->GetCellValue(5, 0).empty(); }, 20s);
    }
    int Reads(const std::string& table) const
    {
        // The space after the number ends it: without it, a search for table 20 would also count
        // the lines of table 203.
        return zktest::CountFrameLogLines(LogPath(), "table=" + table + " ", "");
    }
    void TearDown() override
    {
        // Null when a test stopped before OpenFrame. A frame left open by a failed assertion goes
        // with its host, being its child.
        if (host_ != nullptr)
            host_->Destroy();
    }

private:
    wxFrame* host_ = nullptr;
};

TEST_F(MultiPumpLinkTest, TheMastersGridShowsTheGroupAfterTheFirstSecond)
{
    Start("multipump-master.fixture");
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    MultiPumpFrame* frame = OpenFrame(document);
    MultiPumpPanel* panel = frame->GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetGrid()->IsShown());
    wxGrid* grid = panel->GetGrid();
    ASSERT_TRUE(Filled(grid));
    const zkx::InverterDocumentCore& core = document->Core();
    // Taken from the document, as are the state and error texts below, so that the test compares
    // the grid with what the drive reports and not with fixed words.
    const wxString unit = core.Values().GetUnit(0x6004E);
    EXPECT_EQ(grid->GetCellValue(0, 1), "Secound Master");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(0, 176, 80)) << "the master leads";
    EXPECT_EQ(grid->GetCellValue(2, 0), core.Device().GetDeviceStateText(7)) << "ready and turning";
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 0), wxColour(0, 176, 80));
    EXPECT_EQ(grid->GetCellValue(5, 0), "10:00:00");
    EXPECT_EQ(grid->GetCellValue(4, 0), "40.00 " + unit);
    EXPECT_EQ(grid->GetCellValue(6, 0), "62.50 %");
    EXPECT_EQ(grid->GetCellValue(7, 0), "58.25 %");
    EXPECT_EQ(grid->GetCellValue(2, 1), core.Device().GetDeviceStateText(2));
    EXPECT_EQ(grid->GetCellValue(4, 1), "38.50 " + unit);
    // A pump in error shows the state, the number of its errors in brackets and then one line per
    // error, made of its number and text: errors 1, 3 and 32 give "(3):" and three lines. The
    // timeout in column 3 counts as one error but has no number in front.
    EXPECT_EQ(grid->GetCellValue(2, 2), core.Device().GetDeviceStateText(5) + " (3):\n1: " + core.Device().GetDeviceErrorText(1) +
                                            "\n3: " + core.Device().GetDeviceErrorText(3) + "\n32: " +
                                            core.Device().GetDeviceErrorText(32));
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 2), wxColour(255, 64, 64));
    EXPECT_EQ(grid->GetCellValue(2, 3), core.Device().GetDeviceStateText(5) + " (1):\nTimeout");
    EXPECT_EQ(grid->GetCellValue(5, 3), "0:00:59");
    // Columns without an active pump still get a text in each of these rows, so they differ from
    // cells that were not filled.
    for (int column : {4, 5}) {
        EXPECT_EQ(grid->GetCellValue(2, column), "Inactive") << column;
        EXPECT_EQ(grid->GetCellValue(3, column), "-") << column;
    }
    EXPECT_TRUE(panel->GetAcknowledgeButton()->IsEnabled());
    CloseFrameAndDrive(frame, document);
}

TEST_F(MultiPumpLinkTest, TheSecondMasterShowsItselfInColumnOne)
{
    Start("multipump-second.fixture");
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    MultiPumpFrame* frame = OpenFrame(document);
    wxGrid* grid = frame->GetPanel()->GetGrid();
    ASSERT_TRUE(grid->IsShown());
    ASSERT_TRUE(Filled(grid));
    const zkx::InverterDocumentCore& core = document->Core();
    EXPECT_EQ(grid->GetCellValue(0, 1), "Secound Master");
    // The green of the leading pump moves to column 1 here, while the master in column 0 is orange
    // although it is running.
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), wxColour(0, 176, 80)) << "the second master leads";
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(255, 128, 0));
    EXPECT_EQ(grid->GetCellValue(5, 1), "0:30:00");
    EXPECT_EQ(grid->GetCellValue(2, 0), core.Device().GetDeviceStateText(7)) << "the master runs at its speed";
    EXPECT_EQ(grid->GetCellValue(5, 0), "20:00:00");
    EXPECT_TRUE(grid->GetCellValue(6, 1).StartsWith("5.00 ")) << grid->GetCellValue(6, 1);
    EXPECT_EQ(grid->GetCellValue(6, 0), "-");
    EXPECT_EQ(grid->GetCellValue(2, 3), "Inactive");
    EXPECT_FALSE(frame->GetPanel()->GetAcknowledgeButton()->IsEnabled()) << "no error words";
    CloseFrameAndDrive(frame, document);
}

// No wait for a first fill here: the grid stays hidden and the panel requests nothing, so Filled
// would only run into its timeout.
TEST_F(MultiPumpLinkTest, ASlaveShowsItsLineAndAsksForNothing)
{
    Start("multipump-slave.fixture");
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    MultiPumpFrame* frame = OpenFrame(document);
    MultiPumpPanel* panel = frame->GetPanel();
    EXPECT_TRUE(panel->GetModeText()->IsShown());
    EXPECT_EQ(panel->GetModeText()->GetLabel(), "Configured as slave with emergency mode.");
    EXPECT_FALSE(panel->GetGrid()->IsShown());
    EXPECT_FALSE(panel->IsRefreshing());
    CloseFrameAndDrive(frame, document);
}

TEST_F(MultiPumpLinkTest, AcknowledgeWritesItsCommandAndExitEndsTheRequests)
{
    Start("multipump-master.fixture");
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    MultiPumpFrame* frame = OpenFrame(document);
    MultiPumpPanel* panel = frame->GetPanel();
    ASSERT_TRUE(Filled(panel->GetGrid()));
    PressButton(*panel, MultiPumpPanel::kAcknowledgeId);
    // The acknowledge reaches the drive as four bytes for table 83, the table whose answer the
    // refusal test below replaces.
    EXPECT_TRUE(Logged("table=83 ", "len=4 0e000000"));
    // Gives a failure message time to appear before the test states that there is none.
    zktest::Pump(300ms);
    EXPECT_TRUE(services.messageBoxes.empty());

    // Exit destroys the frame, so neither frame nor panel may be touched from here on, and the end
    // of the test closes only the drive.
    ASSERT_TRUE(zktest::ChooseExitUntilDestroyed(frame));
    // A read queued after Exit comes after whatever the panel had asked for;
    // from then on two refresh periods bring no reading of the pump table.
    const int markers = Reads("75");
    // The log shows this id as table 75, which is its last byte, 0x4B. The count was taken before
    // the request, so only a new reading ends the wait.
    ASSERT_TRUE(document->Core().Drive().RequestValue(0x6004B));
    ASSERT_TRUE(zktest::PumpUntil([&] { return Reads("75") > markers; }, 20s));
    // Counted only after the marker has arrived; taken earlier, a reading still queued by the
    // panel would look like a request made after Exit.
    const int reads = Reads("203");
    zktest::Pump(2500ms);
    EXPECT_EQ(Reads("203"), reads);
    CloseDrive(document);
}

// Adds nothing to the fixture; it only gives the refusal test a suite name of its own.
class RefusingAcknowledgeLinkTest : public MultiPumpLinkTest {};

TEST_F(RefusingAcknowledgeLinkTest, ARefusedAcknowledgeIsReportedWithE262)
{
    // Makes the emulator answer table 83, the one the acknowledge writes to, with 3, which the
    // panel must treat as a refusal.
    Start("multipump-master.fixture", {"--answer", "83=3"});
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    MultiPumpFrame* frame = OpenFrame(document);
    MultiPumpPanel* panel = frame->GetPanel();
    ASSERT_TRUE(Filled(panel->GetGrid()));
    services.quiet = false;
    PressButton(*panel, MultiPumpPanel::kAcknowledgeId);
    // The answer comes over the line some time after the press, so the box is waited for, and
    // asserted because the next line reads the first entry.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !services.messageBoxes.empty(); }, 20s));
    EXPECT_EQ(services.messageBoxes[0].message, L"E262 Sending acknowledge multipump errors failed!");
    // The refusal was wanted here, so the errors logged up to this point are dropped before the
    // frame and the drive are closed.
    services.loggedErrors.clear();
    CloseFrameAndDrive(frame, document);
}

} // namespace
