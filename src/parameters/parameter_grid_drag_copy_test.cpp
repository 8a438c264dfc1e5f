/*
 * Drives a real grid inside a shown frame through its transfers: copying columns, dropping labels
 * and values, the clipboard, the cell menu and the export. The fixture fills a document with four
 * rows and shows it; each test then changes some values, raises an event or calls a grid method.
 * Menu and update events go to the frame, where the grid binds its commands, while key and mouse
 * events go to the grid or its cell window. Results are read from the document's values, the
 * recorded message boxes, the exported bytes or painted pixels. What the grid posts takes effect
 * only once the event loop is pumped.
 */
#include "parameters/parameter_grid.h"

#include "shell/frame_dialogs.h"
#include "model/inverter_document_test_support.h"
#include "feature_base/data_objects/data_object_value.h"
#include "panels/model/data_objects/drag_payloads.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;

constexpr NativeID kDropFirst = 0x20011;
constexpr NativeID kDropSecond = 0x20012;
constexpr NativeID kDropThird = 0x20013;
constexpr NativeID kDropFourth = 0x20014;

// Lets one document change between device and file while the grid keeps showing it; the flag is
// read at each call, so the next menu already follows it.
class DeviceDocument : public zktest::TestDocument {
public:
    using TestDocument::TestDocument;
    bool device = true;
    bool IsDeviceDocument() const override { return device; }
};

// Answers the export's file question without a dialog and keeps what the grid offered. An
// offeredFilter still at -1 means that the question was never asked.
class ExportAnswers : public FrameDialogs {
public:
    wxString path;
    int chosenFilter = 0;
    int offeredFilter = -1;
    wxString offeredFolder;
    wxString ChooseFileAndFilter(wxWindow*, const FileChoice& choice, int& filterIndex) override
    {
        // filterIndex carries the offer in and the choice out, so the offer has to be stored
        // before the choice overwrites it.
        offeredFilter = filterIndex;
        offeredFolder = choice.folder;
        filterIndex = chosenFilter;
        return path;
    }
};

// Each row starts with value 10, value_2 20, the unit V and limits 0 to 100. A copy between the
// two columns therefore shows in the numbers, and a test makes a row fail by putting a number
// outside the limits.
class GridTransferTest : public testing::Test {
protected:
    GridTransferTest()
    {
        services_.SetAccessLevel(3);
        wxStringInputStream empty("");
        // Set returns the previous configuration object, which then belongs to the caller, hence
        // the delete. The new one is read from a memory stream, so the tests neither read nor
        // change a settings file.
        delete wxConfigBase::Set(new wxFileConfig(empty));
        document_.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
        int index = 1;
        for (const NativeID id : {kDropFirst, kDropSecond, kDropThird, kDropFourth}) {
            document_.Put(id, L"label", L"P" + std::to_wstring(index++));
            document_.Put(id, L"value", 10.0);
            document_.Put(id, L"value_2", 20.0);
            document_.Put(id, L"unit", L"V");
            document_.Put(id, L"limit_lo", 0.0);
            document_.Put(id, L"limit_hi", 100.0);
            document_.Put(id, L"pwl_rd", 1);
            // Both levels lie below the access level 3 set above, so the rows can be read and
            // written. Tests raise this one to 5 to make a row read-only.
            document_.Put(id, L"pwl_wr", 1);
        }
        // With 0 here instead of 1, the commands 6030 and 6025 are disabled in the Values mode.
        document_.Put(0x2008A, L"value", 1);
        frame_ = new wxFrame(nullptr, wxID_ANY, "transfers", wxPoint(0, 0), wxSize(700, 300));
        grid_ = new ParameterGrid(frame_, "panel");
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        grid_->ShowValues(nullptr, -1);
        grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
        zktest::Pump(100ms);
    }
    ~GridTransferTest() override
    {
        // Destroy only queues a top-level window for deletion. The pump carries it out, so the
        // frame and the grid in it are gone before the document and services members are.
        frame_->Destroy();
        zktest::Pump(50ms);
        delete wxConfigBase::Set(nullptr);
    }

    int Column(const wchar_t* key) const { return grid_->GetModel().FindColumn(key); }
    int Row(NativeID id) const { return grid_->GetModel().FindRow(id); }
    // CellToRect counts from the top of the whole table; CalcScrolledPosition turns that into the
    // cell window's coordinates, which the drop methods and mouse events expect.
    wxPoint CellCentre(NativeID id, const wchar_t* key) const
    {
        const wxRect cell = grid_->CellToRect(Row(id), Column(key));
        return grid_->CalcScrolledPosition(cell.GetPosition() + wxSize(cell.width / 2, cell.height / 2));
    }
    // The labels scroll sideways together with the cells, so the centre of a cell in row 0 also
    // serves as x in the label window.
    int ColumnCentreX(const wchar_t* key) const
    {
        const wxRect cell = grid_->CellToRect(0, Column(key));
        return grid_->CalcScrolledPosition(cell.GetPosition()).x + cell.width / 2;
    }

    // Members are destroyed in reverse order: the document goes before the shell it refers to, and
    // the installation before the services it points at. The frame and grid are plain pointers
    // because the toolkit owns windows.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::RecordingDocumentShell shell_;
    DeviceDocument document_{shell_};
    wxFrame* frame_;
    ParameterGrid* grid_;
};

// Command 6031 copies value_2 to value. 150 lies above the limit 100 and -5 below the limit 0, so
// rows two and four are refused, while rows one and three still go from 10 to 20. The two failures
// share one box, with their details in row order.
TEST_F(GridTransferTest, CopyingAllShowsOneBoxForTheFailedRowsAndCopiesTheRest)
{
    document_.Put(kDropSecond, L"value_2", 150.0);
    document_.Put(kDropFourth, L"value_2", -5.0);
    wxCommandEvent copyAll(wxEVT_MENU, 6031);
    frame_->ProcessWindowEvent(copyAll);
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"Errors occurred when copying values:");
    EXPECT_EQ(services_.messageBoxes[0].details, (std::vector<std::wstring>{document_.Values().FormatParameterError(1, kDropSecond),
                                                                            document_.Values().FormatParameterError(1, kDropFourth)}));
    EXPECT_EQ(document_.Values().GetDouble(kDropFirst, L"value", 0), 20.0);
    EXPECT_EQ(document_.Values().GetDouble(kDropThird, L"value", 0), 20.0);
    EXPECT_EQ(document_.Values().GetDouble(kDropSecond, L"value", 0), 10.0);
}

TEST_F(GridTransferTest, AForeignValueMustCarryTheCellsUnit)
{
    // A unit left over from a drag within this program would keep the value from counting as
    // foreign.
    ASSERT_FALSE(DataObjectValue::HasDraggedUnit());
    struct Case {
        const wchar_t* unit;
        double value;
        bool taken;
    };
    // The refused case comes first, while the cell still holds its 20; after the accepted case it
    // would hold 42.
    const Case cases[] = {{L"A", 42.0, false}, {L"V", 42.0, true}};
    for (const Case& c : cases) {
        services_.messageBoxes.clear();
        DataObjectValue received;
        unsigned char payload[panels::kValuePayloadSize];
        panels::WriteValuePayload(c.value, panels::EncodeUnit(c.unit), payload);
        ASSERT_TRUE(received.SetData(sizeof payload, payload));
        const wxPoint at = CellCentre(kDropFirst, L"value_2");
        EXPECT_EQ(grid_->DropValue(at.x, at.y, received), c.taken ? wxDragCopy : wxDragNone) << c.unit;
        if (c.taken) {
            EXPECT_TRUE(services_.messageBoxes.empty());
            EXPECT_EQ(document_.Values().GetDouble(kDropFirst, L"value_2", 0), 42.0);
        } else {
            ASSERT_EQ(services_.messageBoxes.size(), 1u);
            // rfind with start 0 can match only at the beginning, so this tests that the message
            // starts with the code.
            EXPECT_EQ(services_.messageBoxes[0].message.rfind(L"E201", 0), 0u);
            EXPECT_EQ(document_.Values().GetDouble(kDropFirst, L"value_2", 0), 20.0);
        }
    }
}

TEST_F(GridTransferTest, TheValue2LabelDroppedOnTheValueLabelCopiesEveryWritableRow)
{
    // Write level 5 is above the access level 3, so the copy has to pass over this row.
    document_.Put(kDropThird, L"pwl_wr", 5);
    const int value2 = Column(L"value_2");
    EXPECT_EQ(grid_->DropColumn(ColumnCentreX(L"value_2"), value2), wxDragNone) << "on itself";
    EXPECT_EQ(grid_->DropColumn(ColumnCentreX(L"label"), value2), wxDragNone) << "on a name";
    EXPECT_EQ(grid_->DragOverColumn(ColumnCentreX(L"value")), wxDragNone) << "no drag of this grid";
    EXPECT_EQ(grid_->DropColumn(ColumnCentreX(L"value"), value2), wxDragCopy);
    // The drop only posts the copy command, so the old 10 must still be there when DropColumn
    // returns.
    EXPECT_EQ(document_.Values().GetDouble(kDropFirst, L"value", 0), 10.0) << "copied once the drag has ended";
    // Only the first row is waited for. The others are checked without another pump, so one
    // command has to copy them all.
    zktest::PumpUntil([&] { return document_.Values().GetDouble(kDropFirst, L"value", 0) == 20.0; }, 1s);
    for (const NativeID id : {kDropFirst, kDropSecond, kDropFourth})
        EXPECT_EQ(document_.Values().GetDouble(id, L"value", 0), 20.0) << id;
    EXPECT_EQ(document_.Values().GetDouble(kDropThird, L"value", 0), 10.0) << "not writable";
}

TEST_F(GridTransferTest, CtrlCPutsTheShownTextOnTheClipboard)
{
    grid_->SetGridCursor(Row(kDropSecond), Column(L"value"));
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'C';
    key.m_controlDown = true;
    key.SetEventObject(grid_);
    grid_->ProcessWindowEvent(key);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    // A failed EXPECT lets the test go on, so the clipboard is closed in either case; an ASSERT
    // here would leave it open.
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), grid_->GetCellValue(Row(kDropSecond), Column(L"value")));
    EXPECT_EQ(text.GetText(), "10 V");
}

TEST_F(GridTransferTest, TheContextMenuOffersWhatTheCellAllows)
{
    struct Case {
        const char* what;
        bool device;
        int writeLevel;
        std::vector<wxString> labels;
    };
    // A file loses the sidebar entry. A cell that can't be written loses its own copy entry but
    // keeps the one for all displayed rows, since other rows may still take the value.
    const std::vector<Case> cases{
        {"device", true, 1,
         {"&Add 'Value' to sidebar", "", "Copy 'Value' to 'Value 2'", "", "Copy all &displayed 'Value' to 'Value 2'"}},
        {"file", false, 1, {"Copy 'Value' to 'Value 2'", "", "Copy all &displayed 'Value' to 'Value 2'"}},
        {"not writable", true, 5, {"&Add 'Value' to sidebar", "", "Copy all &displayed 'Value' to 'Value 2'"}},
    };
    for (const Case& c : cases) {
        document_.device = c.device;
        document_.Put(kDropFirst, L"pwl_wr", c.writeLevel);
        const std::unique_ptr<wxMenu> menu = grid_->MakeCellMenu(Row(kDropFirst), Column(L"value"));
        ASSERT_TRUE(menu) << c.what;
        std::vector<wxString> labels;
        for (const wxMenuItem* item : menu->GetMenuItems())
            labels.push_back(item->GetItemLabel());
        EXPECT_EQ(labels, c.labels) << c.what;
    }
    // Nothing is checked afterwards: the change of mode without a document only has to return.
    grid_->ShowMmiAdministration(nullptr, 0);
}

TEST_F(GridTransferTest, TheFramesCommandsAreEnabledByTheDocument)
{
    // Sends the kind of event the toolkit uses to ask for a command's state and returns the answer
    // the handlers left in it.
    const auto enabled = [&](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame_);
        frame_->ProcessWindowEvent(update);
        return update.GetEnabled();
    };
    EXPECT_FALSE(enabled(6032));
    EXPECT_FALSE(enabled(6030));
    EXPECT_TRUE(enabled(6025));
    // A compare value in a single row is enough to enable both compare commands.
    document_.Put(kDropFirst, L"compare_value", 1.0);
    EXPECT_TRUE(enabled(6032));
    EXPECT_TRUE(enabled(6030));
    document_.Put(0x2008A, L"value", 0);
    EXPECT_TRUE(enabled(6032));
    EXPECT_FALSE(enabled(6030));
    EXPECT_FALSE(enabled(6025));
    // In the Administration mode 6025 is enabled although 0x2008A still holds 0.
    grid_->Show(&document_, zkx::ParameterGridRequest::Administration(-1));
    EXPECT_TRUE(enabled(6025));
}

TEST_F(GridTransferTest, TheExportWritesTheChosenSeparatorAndRemembersFolderAndFilter)
{
    zktest::TempFolder folder("grid-export-window");
    ExportAnswers answers;
    FrameDialogsInstallation installed(answers);
    answers.path = (folder.Path() / "table.csv").string();
    answers.chosenFilter = 1;
    wxCommandEvent exportCommand(wxEVT_MENU, 6010);
    frame_->ProcessWindowEvent(exportCommand);
    EXPECT_EQ(answers.offeredFilter, 0);
    const std::string bytes = zktest::ReadBytes(folder.Path() / "table.csv");
    // FF FE is the byte order mark of little-endian UTF-16, in which each character below takes
    // two bytes, the low one first.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // An octal escape ends after three digits, so \000 is a zero byte and the 1 after it a
    // character: the six bytes spell "P1,". The length is given because the text would otherwise
    // end at the first zero. The comma comes from filter 1.
    EXPECT_NE(bytes.find(std::string("P\0001\0,\0", 6)), std::string::npos);
    frame_->ProcessWindowEvent(exportCommand);
    EXPECT_EQ(answers.offeredFilter, 1);
    EXPECT_EQ(answers.offeredFolder, wxString(folder.Path().string()));
    EXPECT_TRUE(services_.messageBoxes.empty());
    // The folder "missing" doesn't exist, so the file can't be created, and the one box must name
    // the path.
    answers.path = (folder.Path() / "missing" / "table.csv").string();
    frame_->ProcessWindowEvent(exportCommand);
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_NE(services_.messageBoxes[0].message.find(answers.path.ToStdWstring()), std::wstring::npos);
}

// The grid is made under the first frame but dies under the second, so it has to unbind from the
// window it bound on and not from its present top-level window.
TEST_F(GridTransferTest, AGridMovedToAnotherFrameLeavesNoBindingBehind)
{
    auto* first = new wxFrame(nullptr, wxID_ANY, "first");
    auto* second = new wxFrame(nullptr, wxID_ANY, "second");
    auto* moved = new ParameterGrid(first, "moved");
    moved->Reparent(second);
    // A child window is deleted at once, unlike a frame, so the events below already meet a
    // destroyed grid.
    moved->Destroy();
    // A handler left on the first frame would run on the destroyed grid.
    ExportAnswers answers;
    FrameDialogsInstallation installed(answers);
    for (const int command : {6010, 6028, 6033}) {
        wxCommandEvent event(wxEVT_MENU, command);
        EXPECT_FALSE(first->ProcessWindowEvent(event)) << command;
    }
    wxUpdateUIEvent update(6025);
    EXPECT_FALSE(first->ProcessWindowEvent(update));
    EXPECT_EQ(answers.offeredFilter, -1);
    first->Destroy();
    second->Destroy();
    zktest::Pump(50ms);
}

TEST_F(GridTransferTest, ARightClickBesideTheCellsAsksTheParentForItsMenu)
{
    int asked = 0;
    frame_->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++asked; });
    const auto rightDown = [&](const wxPoint& at) {
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(at);
        press.SetEventObject(grid_->GetGridWindow());
        grid_->GetGridWindow()->ProcessWindowEvent(press);
        zktest::Pump(50ms);
    };
    // A cell without a menu of its own: the grid's, not the parent's.
    ASSERT_GE(Column(L"status"), 0);
    rightDown(CellCentre(kDropFirst, L"status"));
    EXPECT_EQ(asked, 0);
    const wxRect last = grid_->CellToRect(grid_->GetNumberRows() - 1, 0);
    // Twenty pixels below the last row there is still cell window but no cell, so the press must
    // reach the frame as a context menu event.
    rightDown(wxPoint(5, last.GetBottom() + 20));
    EXPECT_EQ(asked, 1);
}

// Whether a pixel along the cell's top edge is the frame's blue: a line on
// the pixel edge may be drawn half-strength over two rows, so any pixel far
// bluer than the light blue of a value cell counts.
bool FramedAtTop(ParameterGrid* grid, int row, int column)
{
    const wxRect cell = grid->CellToRect(row, column);
    const wxPoint at = grid->CalcScrolledPosition(cell.GetPosition());
    for (int dy = 0; dy < 2; ++dy) {
        // Ten pixels are tried because the frame is dotted and a single one could fall into a gap.
        for (int dx = 2; dx < 12; ++dx) {
            const wxColour pixel = zkx::test::ReadPixel(grid->GetGridWindow(), at.x + dx, at.y + dy);
            // Blue mixed half and half with white, (128, 128, 255), passes because 255 is more
            // than 188. A pale (200, 220, 255) fails because 255 is less than 260.
            if (pixel.Blue() > pixel.Red() + 60 && pixel.Blue() > pixel.Green() + 60)
                return true;
        }
    }
    return false;
}

// With ZK_SCREENSHOT (a path without ending) keeps the open context menu as
// a picture.
TEST_F(GridTransferTest, TheContextMenuOfAValueCellFramesTheCellWhileItIsOpen)
{
    const int row = Row(kDropFirst);
    const int column = Column(L"value");
    const wxRect cell = grid_->CellToRect(row, column);
    // The pointer rests 20 pixels right of and 8 below the cell's corner. A menu opening down and
    // to the right of it leaves the pixels that FramedAtTop reads uncovered.
    wxUIActionSimulator().MouseMove(
        grid_->GetGridWindow()->ClientToScreen(grid_->CalcScrolledPosition(cell.GetPosition() + wxSize(20, 8))));
    zktest::Pump(100ms);
    bool framed = false;
    // Has to be queued before the click: an open menu keeps ProcessWindowEvent from returning, so
    // only a call already waiting can look at the frame and then close the menu with Escape.
    frame_->CallAfter([&] {
        zktest::Pump(300ms);
        framed = FramedAtTop(grid_, row, column);
        if (const char* prefix = std::getenv("ZK_SCREENSHOT")) {
            EXPECT_TRUE(zktest::TakeScreenshot(std::string(prefix) + "-context-menu.png"));
        }
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    wxGridEvent click(grid_->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, grid_, row, column);
    grid_->ProcessWindowEvent(click);
    EXPECT_TRUE(framed);
    EXPECT_EQ(grid_->GetMenuRow(), row);
    EXPECT_EQ(grid_->GetMenuColumn(), column);
    // Gives the cells time to be painted again without the frame.
    zktest::Pump(100ms);
    EXPECT_FALSE(FramedAtTop(grid_, row, column)) << "the frame goes with the menu";
}

// With ZK_SCREENSHOT (a path without ending) keeps the grid with compare
// columns as a picture.
TEST_F(GridTransferTest, CompareColumnsAsShown)
{
    for (const NativeID id : {kDropFirst, kDropSecond, kDropThird, kDropFourth}) {
        document_.Put(id, L"compare_value", 12.0);
        document_.Put(id, L"compare_value_2", 20.0);
    }
    // Shown again so that the columns are chosen with the compare values present. 12 differs from
    // the value 10, while 20 equals value_2, so the picture holds both cases.
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    zktest::Pump(200ms);
    if (const char* prefix = std::getenv("ZK_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(prefix) + "-compare.png"));
    }
    EXPECT_EQ(grid_->GetCellValue(Row(kDropFirst), Column(L"compare_value")), "12 V");
}

} // namespace
