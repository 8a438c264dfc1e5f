/*
 * Drives the developer panel, its frame and its pane with hand-made events and checks the
 * document, the controls, the logs and the files that result. The fixture shows a main frame and
 * builds a document around a core that records drive requests instead of sending them. Edits go
 * into that core's parameters, and a test reads them back by number. Replies and notices arrive
 * through the event loop, so tests pump it before checking their effects. File questions are
 * answered from a queue, and a pulse map has to be put into the document before the panel is made.
 */
#include "commissioning/commissioning_windows.h"
#include "commissioning/developer_frame.h"
#include "commissioning/developer_main_panel.h"
#include "commissioning/developer_panel.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_link_test_support.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/standard_error.h"
#include "support/temp_folder.h"
#include "zk/log/run_log.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/display_fit.h"

#include <gtest/gtest.h>

#include <wx/activityindicator.h>
#include <wx/confbase.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;

// A Dravik document without a drive: it keeps the reads and blocks it was
// asked for, and answers a block with the result the test sets.
class DeveloperTestCore : public dravik::DravikDocumentCore {
public:
    explicit DeveloperTestCore(zkx::DocumentShell& shell) : DravikDocumentCore(shell, nullptr)
    {
        UseDriveOperations(operations_);
        auto link = std::make_unique<zktest::TestDravikLink>(*this);
        // The link asks this lambda each time, so a test can drop the connection later just by
        // clearing the flag.
        link->linked = [this] { return linked; };
        UseDravikLink(std::move(link));
    }

    std::vector<NativeID> requested;
    std::vector<uint8_t> sentTable;
    std::vector<uint8_t> sentHeader;
    std::vector<uint8_t> sentPulseMap;
    bool linked = true;
    int32_t lutResult = 0;

    // Reports success without storing or recording the value.
    zkx::ParameterError WriteParameterValue(NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    // Creates the value or overwrites the one already held, so tests use it both to set up the
    // document and to change a value behind the panel's back.
    void Put(NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // Plays the arrival of a drive's answer. A test puts the new values first and then notifies,
    // so that listeners find them in place.
    void Notify(NativeID id) { Listeners().NotifyValueListeners(id); }

private:
    class Operations : public dravik::DravikDriveOperations {
    public:
        explicit Operations(DeveloperTestCore& core) : DravikDriveOperations(core), core_(core) {}
        // Accepts the request but delivers nothing, so a read stays open until the test calls
        // Notify.
        bool RequestValue(NativeID id) override
        {
            core_.requested.push_back(id);
            return true;
        }
        bool SendLut(std::span<const uint8_t> table, std::span<const uint8_t> header, zkx::ReplyToken target) override
        {
            // The spans are views of the caller's memory, so the bytes are copied for checks made
            // after the call has returned.
            core_.sentTable.assign(table.begin(), table.end());
            core_.sentHeader.assign(header.begin(), header.end());
            // The result is taken at the moment of sending, so a test must set lutResult before it
            // presses Write.
            zkx::PostToReplyTarget(target, ZIV::DravikSendLUTDataReplyWxEvent(core_.lutResult));
            return true;
        }
        bool SendPulseMap(std::span<const uint8_t> map, zkx::ReplyToken target) override
        {
            core_.sentPulseMap.assign(map.begin(), map.end());
            // The pulse map's reply always reports 0, so in a write that sends both blocks only
            // the table's reply can carry a failure.
            zkx::PostToReplyTarget(target, ZIV::DravikSendPulsMapDataReplyWxEvent(0));
            return true;
        }

    private:
        DeveloperTestCore& core_;
    };
    Operations operations_{*this};
};

// Answers every file question with the next path; "" cancels.
class FileAnswers : public FrameDialogs {
public:
    wxString ChooseFile(wxWindow*, const FileChoice& choice) override
    {
        // Recorded before the answer is looked up, so cancelled questions count too. A queue that
        // has run out also cancels, which lets a test end a series of questions early by giving
        // fewer answers.
        asked.push_back(choice);
        if (answers.empty())
            return {};
        const wxString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<wxString> answers;
    std::vector<FileChoice> asked;
};

class RecordingLog : public wxLog {
public:
    std::vector<wxString> errors;

protected:
    // Overriding this early step of wxLog keeps the bare message, without a time stamp, so tests
    // can compare it exactly. Levels other than error are dropped.
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(message);
    }
};

// Looks for a part of a line in the run log, which is separate from the wxLog target that
// RecordingLog replaces.
bool LogHas(const std::wstring& text)
{
    const std::deque<std::wstring> lines = zk::GetLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
}

struct DeveloperWindows : ::testing::Test {
    void SetUp() override
    {
        services.quiet = true;
        previousLog = wxLog::SetActiveTarget(&log);
        main = zkx::test::ShowFrame(wxSize(900, 900));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        document = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<DeveloperTestCore>(shell); });
        HoldLookupTable();
    }
    // Destroying the frame takes its child panels with it, but the deletion waits for the event
    // loop, hence the pump. The document is a member and outlives this function, so panels can
    // still leave its listeners. The old log target must come back before the log member dies, or
    // wxLog would keep a dangling pointer.
    void TearDown() override
    {
        main->Destroy();
        zktest::Pump(20ms);
        wxLog::SetActiveTarget(previousLog);
    }
    // The cast holds because SetUp's factory makes a DeveloperTestCore and nothing else.
    DeveloperTestCore& Core() { return static_cast<DeveloperTestCore&>(document->Core()); }
    // Fills in a zeroed table: header values from 0x180001, two single values at 0x190051, the
    // matrix from 0x190001, and two lists of 256 from 0x190065 and 0x190191. Only a few values get
    // labels, so tests can tell a label taken from the document from a numbered one.
    void HoldLookupTable()
    {
        for (NativeID id = 0x180001; id <= 0x180005; ++id)
            Core().Put(id, L"value", 0u);
        Core().Put(0x180002, L"label", std::wstring(L"Universal count"));
        Core().Put(0x180006, L"value", std::wstring());
        for (NativeID id : {0x190051u, 0x190052u}) {
            Core().Put(id, L"value", 0.0);
            Core().Put(id, L"label", std::wstring(L"single_value"));
        }
        for (NativeID row = 0; row < 8; ++row)
            for (NativeID column = 0; column < 8; ++column)
                Core().Put(0x190000 + 10 * row + column + 1, L"value", 0.0);
        Core().Put(0x19000B, L"label", std::wstring(L"torque_high_1"));
        for (NativeID i = 0; i < 256; ++i) {
            Core().Put(0x190065 + i, L"value", 0u);
            Core().Put(0x190191 + i, L"value", 0u);
        }
    }
    // Call this before MakePanel, because the panel has a pulse-map field only if the document
    // holds a map when it is built. The 557 words run from 0x1C0001 to 0x1C022D and start as 1, so
    // a refused list can be told from one that was stored.
    void HoldPulseMap()
    {
        for (NativeID i = 0; i < 557; ++i)
            Core().Put(0x1C0001 + i, L"value", 1u);
    }
    // The main frame owns the panel as its child, so tests do not delete it.
    DeveloperPanel* MakePanel() { return new DeveloperPanel(document.get(), main, "panel"); }
    // The default 0xDEAD makes a value that is not held fail a comparison with 0 instead of
    // passing for it.
    uint32_t Word(NativeID id) { return Core().Values().GetULong(id, L"value", 0xDEAD); }
    // Typing into a field, then leaving it or pressing Enter.
    static void Enter(wxTextCtrl* text, const wxString& value)
    {
        // ChangeValue sends no text event and clears the modified flag, so the flag is set by hand
        // to make the field look typed in.
        text->ChangeValue(value);
        text->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, text->GetId());
        text->ProcessWindowEvent(enter);
    }
    // The event goes straight to the panel with the button's id, so the press arrives even if the
    // button is disabled.
    static void Press(wxWindow* panel, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        panel->ProcessWindowEvent(press);
    }
    // An edit of a grid cell as the grid reports it: true when let through.
    static bool EditCell(wxGrid* grid, int row, int column, const wxString& text)
    {
        // This is just the question a grid asks before a change; the grid stores nothing itself.
        // What a test then finds in the document was written by the panel's handler, and a veto
        // shows in IsAllowed.
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, row, column);
        event.SetString(text);
        grid->ProcessWindowEvent(event);
        return event.IsAllowed();
    }

    // Members die in reverse order: the document goes first, and each installation ends before the
    // object it refers to.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    FileAnswers files;
    FrameDialogsInstallation filesInstallation{files};
    RecordingLog log;
    wxLog* previousLog = nullptr;
    std::unique_ptr<InverterDocument> document;
    wxFrame* main = nullptr;
};

TEST_F(DeveloperWindows, TheTableTypeLabelsTheRowsAndAHeaderEditRelabelsThemAtOnce)
{
    DeveloperPanel* panel = MakePanel();
    struct Case {
        const char* flags;
        wxString matrixRow1;
        wxString valueRow1;
    };
    // The cases build on each other. "0x12" is read as hex and sets the bits 0x10 and 2; going on
    // to "2" must bring back the labels held in the document, and "0" must drop the matrix label
    // again. With 2 the label "torque_high_1" appears without its ending.
    const Case cases[] = {
        {"0x12", "Value 2", "sLs"},
        {"2", "torque_high", "single_value"},
        {"0", "Value 2", "single_value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Row 4 of the header grid is the value 0x180005, as rows count from 0x180001.
        ASSERT_TRUE(EditCell(panel->GetHeaderGrid(), 4, 0, c.flags));
        zktest::Pump(50ms);
        EXPECT_EQ(panel->GetMatrixGrid()->GetRowLabelValue(1), c.matrixRow1);
        EXPECT_EQ(panel->GetValueGrid()->GetRowLabelValue(1), c.valueRow1);
    }
    EXPECT_EQ(panel->GetMatrixGrid()->GetRowLabelValue(0), "Value 1");
    EXPECT_EQ(panel->GetHeaderGrid()->GetRowLabelValue(1), "Universal count");
    EXPECT_EQ(panel->GetPulseMapText(), nullptr) << "no pulse map held";
}

// Entering three numbers sets the count to the full table length of 256, not to 3, and turns its
// cell yellow. The field is then rewritten from the whole table, zeros included. Editing the count
// by hand turns the cell white again.
TEST_F(DeveloperWindows, AListEntersItsTableAndMarksTheCountUntilTheHeaderIsEdited)
{
    DeveloperPanel* panel = MakePanel();
    wxGrid* header = panel->GetHeaderGrid();
    Enter(panel->GetUniversalText(), "1,2,3");
    EXPECT_EQ(Word(0x190065), 1u);
    EXPECT_EQ(Word(0x190067), 3u);
    EXPECT_EQ(Word(0x180002), 256u);
    EXPECT_EQ(header->GetCellValue(1, 0), "256");
    EXPECT_EQ(header->GetCellBackgroundColour(1, 0), wxColour(255, 255, 0));
    EXPECT_EQ(header->GetCellBackgroundColour(2, 0), wxColour(255, 255, 255));
    EXPECT_TRUE(panel->GetUniversalText()->GetValue().StartsWith("1, 2, 3, 0, 0"));
    EXPECT_FALSE(panel->GetUniversalText()->IsModified());

    ASSERT_TRUE(EditCell(header, 1, 0, "10"));
    EXPECT_EQ(Word(0x180002), 10u);
    EXPECT_EQ(header->GetCellBackgroundColour(1, 0), wxColour(255, 255, 255));

    // Leaving a field acts as Enter; a bad list changes nothing and stays as typed.
    panel->GetUnifluxText()->ChangeValue("5,,x");
    panel->GetUnifluxText()->MarkDirty();
    wxFocusEvent leave(wxEVT_KILL_FOCUS, panel->GetUnifluxText()->GetId());
    // An event made by hand names no source, so the field is set here for the handler. Focus
    // events do not travel up to the parent, which is why this one is sent to the field itself.
    leave.SetEventObject(panel->GetUnifluxText());
    panel->GetUnifluxText()->ProcessWindowEvent(leave);
    zktest::Pump(50ms);
    // The valid 5 in front of the bad entry must not be stored either: a list is taken whole or
    // not at all.
    EXPECT_EQ(Word(0x190191), 0u);
    EXPECT_EQ(panel->GetUnifluxText()->GetValue(), "5,,x");
    EXPECT_TRUE(panel->GetUnifluxText()->IsModified());
    EXPECT_TRUE(LogHas(L"Invalid value at position 3"));
    EXPECT_EQ(header->GetCellBackgroundColour(2, 0), wxColour(255, 255, 255));
}

// Unlike the other two lists, which accept a short entry, this one refuses 556 values and leaves
// the first word at 1. With ",9" added there are 557, and the 9 lands in the last word, 0x1C0001 +
// 556 = 0x1C022D.
TEST_F(DeveloperWindows, ThePulseMapTakesExactlyItsLength)
{
    HoldPulseMap();
    DeveloperPanel* panel = MakePanel();
    ASSERT_NE(panel->GetPulseMapText(), nullptr);
    wxString list;
    for (int i = 0; i < 556; ++i)
        list += wxString::Format(i == 0 ? "%d" : ",%d", 7);
    Enter(panel->GetPulseMapText(), list);
    EXPECT_EQ(Word(0x1C0001), 1u);
    EXPECT_TRUE(LogHas(L"Too few values"));
    Enter(panel->GetPulseMapText(), list + ",9");
    EXPECT_EQ(Word(0x1C0001), 7u);
    EXPECT_EQ(Word(0x1C022D), 9u);
    EXPECT_FALSE(panel->GetPulseMapText()->IsModified());
}

TEST_F(DeveloperWindows, ACellThatIsNoNumberOfItsFieldIsVetoedAndKeepsItsValue)
{
    DeveloperPanel* panel = MakePanel();
    Core().Put(0x180003, L"value", 7u);
    // 65536 is one more than 16 bits can hold.
    EXPECT_FALSE(EditCell(panel->GetHeaderGrid(), 2, 0, "65536"));
    EXPECT_FALSE(EditCell(panel->GetHeaderGrid(), 0, 0, "12x"));
    // A leading zero does not mean octal here: the result is 10, not 8.
    EXPECT_TRUE(EditCell(panel->GetHeaderGrid(), 2, 0, "010"));
    EXPECT_EQ(Word(0x180003), 10u);
    // 1e39 fits a double but is beyond the largest float, about 3.4e38, so the cell refuses it.
    EXPECT_FALSE(EditCell(panel->GetMatrixGrid(), 1, 1, "1e39"));
    EXPECT_TRUE(EditCell(panel->GetMatrixGrid(), 1, 1, "2.5"));
    // Row 1, column 1 is 0x190000 + 10 + 1 + 1 = 0x19000C. Both 2.5 and -0.5 are exact as floats,
    // so the comparisons hold even after a conversion.
    EXPECT_EQ(Core().Values().GetDouble(0x19000C, L"value", 0), 2.5);
    EXPECT_TRUE(EditCell(panel->GetValueGrid(), 1, 0, "-0.5"));
    EXPECT_EQ(Core().Values().GetDouble(0x190052, L"value", 0), -0.5);
}

// The header's number 0x180000 is requested last, and its notice is what stops the indicator and
// refills the controls. Values put in before that notice must therefore show up, down to the last
// matrix cell.
TEST_F(DeveloperWindows, ReadAsksForTheTablesAndTheHeaderLastAndItsAnswerRefreshesThePanel)
{
    HoldPulseMap();
    DeveloperPanel* panel = MakePanel();
    Press(panel, DeveloperPanel::kReadButtonId);
    ASSERT_EQ(Core().requested.size(), 14u);
    EXPECT_EQ(Core().requested.front(), 0x190051u);
    EXPECT_EQ(Core().requested[12], 0x1C0000u);
    EXPECT_EQ(Core().requested.back(), 0x180000u);
    EXPECT_TRUE(panel->GetActivityIndicator()->IsRunning());

    Core().Put(0x190065, L"value", 42u);
    Core().Put(0x19004E, L"value", 1.5);
    Core().Notify(0x180000);
    zktest::Pump(50ms);
    EXPECT_FALSE(panel->GetActivityIndicator()->IsRunning());
    EXPECT_TRUE(panel->GetUniversalText()->GetValue().StartsWith("42, 0"));
    // The expected text is formatted here as well, so it follows the decimal sign of the current
    // locale.
    EXPECT_EQ(panel->GetMatrixGrid()->GetCellValue(7, 7), wxString::Format("%f", 1.5));
}

TEST_F(DeveloperWindows, WriteSendsTheBlocksAndAFailedReplyIsShown)
{
    HoldPulseMap();
    Core().Put(0x190066, L"value", 5u);
    Core().Put(0x180002, L"value", 2u);
    Core().lutResult = 3;
    DeveloperPanel* panel = MakePanel();
    Press(panel, DeveloperPanel::kWriteButtonId);
    // 2 single values and 64 matrix cells take 66 * 4 = 264 bytes, and two lists of 256 words take
    // 2048 more, 2312 in all. The pulse map is 557 * 4 = 2228 bytes.
    ASSERT_EQ(Core().sentTable.size(), 2312u);
    ASSERT_EQ(Core().sentHeader.size(), 32u);
    // The first list starts at byte 264, so its second entry, 0x190066, is at 268, lowest byte
    // first.
    EXPECT_EQ(Core().sentTable[264 + 4], 5);
    EXPECT_EQ(Core().sentPulseMap.size(), 2228u);
    zktest::Pump(50ms);
    // The message may arrive in the run log or with the recording services; either one counts.
    EXPECT_TRUE(LogHas(L"Sending lookup table fail!") ||
                std::find(services.loggedErrors.begin(), services.loggedErrors.end(), L"Sending lookup table fail!") !=
                    services.loggedErrors.end());
    EXPECT_FALSE(panel->GetActivityIndicator()->IsRunning()) << "the pulse map's reply ends the write";

    // No event announces the lost link, so the panel has to notice it by itself while the loop
    // runs.
    Core().linked = false;
    zktest::Pump(300ms);
    EXPECT_FALSE(panel->FindWindow(DeveloperPanel::kReadButtonId)->IsEnabled());
}

TEST_F(DeveloperWindows, TheFileButtonsSaveAndReadThroughTheChosenPaths)
{
    zktest::TempFolder folder("developer-panel");
    Core().Put(0x180001, L"value", 1234u);
    Core().Put(0x180006, L"value", std::wstring(L"TEST"));
    Core().Put(0x180002, L"value", 256u);
    Core().Put(0x190070, L"value", 77u);
    DeveloperPanel* panel = MakePanel();
    const wxString lut = (folder.Path() / "lut.bin").string();
    auto press = [&](int id) { Press(panel, id); };

    files.answers = {lut};
    press(DeveloperPanel::kWriteLutBinId);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].save);
    // The suggested name joins the values put at 0x180001 and 0x180006.
    EXPECT_EQ(files.asked[0].fileName, "1234-TEST");
    EXPECT_EQ(files.asked[0].title, "WriteLutBin");
    // The file holds the 2312 table bytes and the 32 header bytes.
    EXPECT_EQ(zktest::ReadBytes(lut.ToStdString()).size(), 2344u);

    // Overwritten after the save, so the 77 found below can only have come from the file.
    Core().Put(0x190070, L"value", 1u);
    files.answers = {lut};
    press(DeveloperPanel::kReadLutBinId);
    EXPECT_EQ(Word(0x190070), 77u);
    EXPECT_EQ(Word(0x180005), 4u) << "the file's flag is applied as read";

    const wxString shortFile = (folder.Path() / "short.bin").string();
    // 1000 bytes are fewer than the 2344 of a table file, so the read must fail and leave the
    // document alone.
    zktest::WriteBytes(shortFile.ToStdString(), std::string(1000, '\0'));
    files.answers = {shortFile};
    press(DeveloperPanel::kReadLutBinId);
    EXPECT_EQ(Word(0x190070), 77u);
    // One error in total also shows that the save and the good read before it logged nothing.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "File '" + shortFile + "' is not a lookup-table file.");

    files.asked.clear();
    // Two answers for three questions: the queue is empty at the last one, which cancels the save,
    // so no merged file is written.
    files.answers = {lut, lut};
    press(DeveloperPanel::kMergeBinFilesId);
    ASSERT_EQ(files.asked.size(), 3u) << "the save question is cancelled";
    EXPECT_EQ(files.asked[2].fileName, "lut_lut.bin");
    EXPECT_EQ(files.asked[1].title, "Choose parameter file");
}

TEST_F(DeveloperWindows, TheFrameOpensTallerByOnePixelAndExitLeavesTheDocument)
{
    // Without a view the close destroys the frame.
    auto* frame = new DeveloperFrame(document.get(), nullptr, main, "Developer", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    ASSERT_NE(frame->GetPanel(), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), "&Developer");
    EXPECT_NE(frame->GetMenuBar()->FindItem(DeveloperFrame::kExitId), nullptr);
    EXPECT_EQ(frame->GetSize(), wxSize(DeveloperFrame::kWidth, DeveloperFrame::kHeight + 1));
    DeveloperPanel* panel = frame->GetPanel();
    wxCommandEvent exit(wxEVT_MENU, DeveloperFrame::kExitId);
    frame->ProcessWindowEvent(exit);
    // The panel can still be asked here because a closed frame is deleted only when the event loop
    // runs, at the pump below.
    EXPECT_EQ(panel->GetDocument(), nullptr);
    // A listener left behind would make the document call a deleted panel. The cast gives both
    // pointers the same base type for the comparison.
    const auto& listeners = Core().Listeners().GetValueListeners();
    EXPECT_TRUE(std::none_of(listeners.begin(), listeners.end(), [&](const auto& entry) {
        return entry.handler == static_cast<wxEvtHandler*>(panel);
    }));
    zktest::Pump(50ms);
}

TEST_F(DeveloperWindows, ASizeKeptFromALargerScreenStopsAtThisOnesEdgeAndThePanelStaysReachable)
{
    const wxRect area = zkx::WorkAreaOf(*main);
    wxConfigBase* settings = wxConfigBase::Get(true);
    // The frame reads its place while it is built, so the settings are written first. Left and
    // width together end exactly at the right edge of the work area, and the height reaches 150
    // pixels past the bottom, so only the height needs cutting.
    settings->Write("/LastRun/Wnd/DeveloperFrame/XPosition", long{area.x + 100});
    settings->Write("/LastRun/Wnd/DeveloperFrame/YPosition", long{area.y});
    settings->Write("/LastRun/Wnd/DeveloperFrame/Width", long{area.width - 100});
    settings->Write("/LastRun/Wnd/DeveloperFrame/Height", long{area.height + 150});
    auto* frame = new DeveloperFrame(document.get(), nullptr, main, "Developer", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    EXPECT_TRUE(area.Contains(frame->GetRect())) << frame->GetRect().y << " + " << frame->GetRect().height;
    auto* inner = dynamic_cast<wxScrolledWindow*>(frame->GetPanel()->GetParent());
    ASSERT_NE(inner, nullptr);
    // The frame is now lower than the panel may need, so the scrolled area must cover at least the
    // panel's minimum height to keep the lowest controls in reach.
    EXPECT_GE(inner->GetVirtualSize().y, frame->GetPanel()->GetMinSize().y);
    frame->SetDocument(nullptr);
    frame->Destroy();
    zktest::Pump(50ms);
}

TEST_F(DeveloperWindows, ThePanelIsLaidOutWithoutAToolkitComplaint)
{
    // Its list fields are multi-line: at the toolkit's default height their
    // scroll bars did not fit, and GTK complained at every layout.
    const std::string complaints = zktest::StandardErrorOf([&] {
        DeveloperPanel* panel = MakePanel();
        panel->SetSize(main->GetClientSize());
        zktest::Pump(100ms);
    });
    EXPECT_EQ(complaints.find("CRITICAL"), std::string::npos) << complaints;
}

TEST_F(DeveloperWindows, ThePaneScrollsItsPanelAndAPaneMadeByNameHasNone)
{
    WindowMakers makers;
    AddCommissioningWindows(makers);
    WindowRequest request;
    request.document = document.get();
    request.parent = main;
    MainPanel* made = makers.MakePane(WindowKey::DeveloperMainPanel, request);
    auto* pane = dynamic_cast<DeveloperMainPanel*>(made);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsScrolled());
    ASSERT_NE(pane->GetPanel(), nullptr);
    EXPECT_EQ(pane->GetName(), "panel");

    // Shown as the main window shows it, after its host got its size, in a
    // host smaller than the pane: the host scrolls down to the pane's bottom.
    auto* host = dynamic_cast<wxScrolledWindow*>(pane->GetHostWindow());
    ASSERT_NE(host, nullptr);
    main->SetClientSize(wxSize(500, 300));
    zktest::Pump(100ms);
    pane->Show();
    zktest::Pump(100ms);
    // Without this condition the scroll checks below would prove nothing, since a pane that fits
    // needs no scrolling.
    ASSERT_GT(pane->GetSize().y, host->GetClientSize().y);
    EXPECT_GT(host->GetScrollRange(wxVERTICAL), 0);
    // Scroll counts in scroll units and stops at the end, so asking for the whole range goes as
    // far down as possible.
    host->Scroll(0, host->GetScrollRange(wxVERTICAL));
    zktest::Pump(50ms);
    int column = 0;
    int row = 0;
    host->GetViewStart(&column, &row);
    int unitWidth = 0;
    int unitHeight = 0;
    host->GetScrollPixelsPerUnit(&unitWidth, &unitHeight);
    // The view start is in units too and is turned into pixels before the visible height is added.
    // The sum is the lowest visible pixel, which must reach the pane's bottom.
    EXPECT_GE(row * unitHeight + host->GetClientSize().y, pane->GetSize().y);

    pane->SetDocument(nullptr);
    EXPECT_EQ(pane->GetPanel()->GetDocument(), nullptr);

    // A pane made without arguments has no panel to pass the document to, so SetDocument must cope
    // with that and must not create one.
    DeveloperMainPanel empty;
    empty.SetDocument(document.get());
    EXPECT_EQ(empty.GetPanel(), nullptr);
}

} // namespace
