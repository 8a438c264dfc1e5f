/*
 * Drives a real ParameterGrid in a visible frame, with a test document, shell and application
 * services behind it, and checks what reaches the document, the message boxes, the settings and
 * the screen. The fixture defines three parameters and shows the frame; each test then calls Show
 * with a request before it looks at rows or columns. Edit opens the popup of a value cell and Type
 * confirms a text in it. Much of the work runs through the toolkit's queue, so expectations about
 * it come after Pump or PumpUntil has let the loop run.
 */
#include "parameters/parameter_grid.h"

#include "drives/dravik/commands/dravik_reply_events.h"

#include "model/inverter_document_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/grid_cell_popup_editor_ctrl.h"
#include "zkx/widgets/text_edit_with_unit_popup_window.h"
#include "zkx/widgets/widget_test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;

// Three kinds of value: kSpeed is a number with a unit and limits from 0 to 100, kAddress a number
// shown as a dotted address, and kName a bare 1.0 to which single tests add a value table or a
// limit.
constexpr NativeID kSpeed = 0x20005;
constexpr NativeID kAddress = 0x20006;
constexpr NativeID kName = 0x20007;

// Listener events reach the grid through the toolkit's queue, as the
// program's document shell sends them.
class PostingShell : public zktest::RecordingDocumentShell {
public:
    // Lets the base class do its part first, then queues the same data as a command event.
    // wxQueueEvent takes ownership of the event and returns before it is handled, so a test sees
    // the effect only once the loop has run.
    void PostListenerEvent(zkx::ListenerHandle handler, int32_t eventId, int32_t integer, int32_t extra) override
    {
        RecordingDocumentShell::PostListenerEvent(handler, eventId, integer, extra);
        auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, eventId);
        event->SetInt(integer);
        event->SetExtraLong(extra);
        wxQueueEvent(static_cast<wxEvtHandler*>(handler), event);
    }
};

// Reads the highlighted cell's colour on the screen while the box is up.
class ProbingAppServices : public zktest::RecordingAppServices {
public:
    // Called from within ShowMessageBox, ahead of the base class, so the code that asked for the
    // box is still waiting for its answer. Left empty, it does nothing.
    std::function<void()> whileBoxOpen;
    int ShowMessageBox(zk::WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                       zk::MessageStyle style) override
    {
        if (whileBoxOpen)
            whileBoxOpen();
        return RecordingAppServices::ShowMessageBox(parent, message, details, style);
    }
};

class ParameterGridTest : public testing::Test {
protected:
    ParameterGridTest()
    {
        zkx::test::MovePointerAway();
        services_.SetAccessLevel(5);
        wxStringInputStream empty("");
        settings_ = new wxFileConfig(empty);
        // Set hands back the configuration it replaces, and the caller has to delete it. As every
        // test installs an empty one, no widths or sort order carry over from an earlier test.
        delete wxConfigBase::Set(settings_);
        document_.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
        Define(kSpeed, L"Speed", 50.0);
        document_.Put(kSpeed, L"limit_lo", 0.0);
        document_.Put(kSpeed, L"limit_hi", 100.0);
        document_.Put(kSpeed, L"unit", L"Hz");
        Define(kAddress, L"Address", 3232235521.0);
        document_.Put(kAddress, L"unit", L"ipv4");
        Define(kName, L"Name", 1.0);
        frame_ = new wxFrame(nullptr, wxID_ANY, "parameters", wxPoint(0, 0), wxSize(600, 300));
        grid_ = new ParameterGrid(frame_, "panel");
        frame_->Show();
        // Tests read pixels and screen positions, which mean nothing until the frame is really on
        // the screen; the further 200 ms let the first painting finish.
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(200ms);
    }
    ~ParameterGridTest() override
    {
        // Destroy only marks a frame for deletion, and the event loop carries it out later.
        // Pumping here lets the grid go while its document, services and settings still exist;
        // only then is the configuration taken out and deleted.
        frame_->Destroy();
        zktest::Pump(50ms);
        delete wxConfigBase::Set(nullptr);
    }

    void Define(NativeID id, const wchar_t* label, double value)
    {
        document_.Put(id, L"label", label);
        document_.Put(id, L"value", value);
        document_.Put(id, L"pwl_rd", 1);
        document_.Put(id, L"pwl_wr", 1);
    }

    int Column(const wchar_t* key) const { return grid_->GetModel().FindColumn(key); }
    int Row(NativeID id) const { return grid_->GetModel().FindRow(id); }

    // Starts an edit in the parameter's value cell and waits until its popup is on the screen. The
    // result is null if no popup opened or the editor's window is of another type, so check it
    // before use. The parameter must already have a row in the current view.
    zkx::PopupWindow* Edit(NativeID id)
    {
        const int row = Row(id);
        const int column = Column(L"value");
        grid_->SetGridCursor(row, column);
        grid_->EnableCellEditControl();
        zkx::PopupWindow* popup = nullptr;
        zktest::PumpUntil([&] {
            // GetCellEditor adds a reference at every poll, and DecRef below gives it back;
            // otherwise each round of waiting would leave one behind.
            wxGridCellEditor* editor = grid_->GetCellEditor(row, column);
            auto* control = dynamic_cast<zkx::GridCellPopupEditorCtrl*>(editor->GetWindow());
            editor->DecRef();
            popup = control ? control->GetOpenPopup() : nullptr;
            return popup && popup->IsShownOnScreen();
        });
        return popup;
    }

    // Replaces the popup's text, confirms it with Return and waits for the edit to end. If the
    // popup refuses the text, the edit stays open and the wait runs its full second. A null popup
    // or one of another type fails the ASSERT, which leaves this helper only, not the test that
    // called it.
    void Type(zkx::PopupWindow* popup, const wxString& text)
    {
        auto* textPopup = dynamic_cast<zkx::TextEditWithUnitPopupWindow*>(popup);
        ASSERT_NE(textPopup, nullptr);
        textPopup->GetTextField()->ChangeValue(text);
        zkx::test::PressInPopup(textPopup, WXK_RETURN);
        zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled(); }, 1s);
        zktest::Pump(100ms);
    }

    // The order matters: the installation refers to services_ and the document to shell_, so each
    // is declared after what it uses and destroyed before it.
    ProbingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    PostingShell shell_;
    zktest::TestDocument document_{shell_};
    wxFileConfig* settings_;
    wxFrame* frame_;
    ParameterGrid* grid_;
};

TEST_F(ParameterGridTest, AConfirmedValueReachesTheDocumentAndIsSentOutsideTheAdministration)
{
    struct Case {
        zkx::ParameterGridRequest request;
        bool sent;
    };
    const std::vector<Case> cases{
        {zkx::ParameterGridRequest::Values(-1), true},
        {zkx::ParameterGridRequest::Administration(-1), false},
    };
    for (const Case& c : cases) {
        // The second case starts from 50 again and counts only its own writes; without this the
        // first case's result could make it pass.
        document_.writes.clear();
        document_.Put(kSpeed, L"value", 50.0);
        grid_->Show(&document_, c.request);
        ASSERT_GE(Row(kSpeed), 0);
        zkx::PopupWindow* popup = Edit(kSpeed);
        ASSERT_NE(popup, nullptr);
        // Within the limits of 0 to 100. The decimal comma is accepted here, while the cell later
        // shows a point and the unit.
        Type(popup, "62,5");
        EXPECT_EQ(document_.Values().GetDouble(kSpeed, L"value", 0), 62.5);
        EXPECT_TRUE(document_.Values().IsPropertyModified(kSpeed, L"value"));
        // Both modes change the document's value and mark it modified; only the value list also
        // leads to a recorded write.
        EXPECT_EQ(document_.writes.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(grid_->GetCellValue(Row(kSpeed), Column(L"value")), "62.5 Hz");
    }
}

TEST_F(ParameterGridTest, ACancelledOrRefusedNumberWritesNothing)
{
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    zkx::PopupWindow* popup = Edit(kSpeed);
    ASSERT_NE(popup, nullptr);
    auto* textPopup = static_cast<zkx::TextEditWithUnitPopupWindow*>(popup);
    // One above limit_hi. The popup reports this itself and stays open, so the edit is still
    // enabled, no message box appears, and it takes Cancel to end the edit with the old 50 in
    // place.
    textPopup->GetTextField()->ChangeValue("101");
    zkx::test::PressInPopup(textPopup, WXK_RETURN);
    zktest::Pump(100ms);
    EXPECT_TRUE(textPopup->IsErrorShown());
    EXPECT_TRUE(grid_->IsCellEditControlEnabled());
    popup->Cancel();
    zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled(); }, 1s);
    EXPECT_EQ(document_.Values().GetDouble(kSpeed, L"value", 0), 50.0);
    EXPECT_TRUE(document_.writes.empty());
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(ParameterGridTest, AnAddressIsWrittenAsItsNumberAndABadOneIsShownOverAYellowCell)
{
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    const int row = Row(kAddress);
    const int column = Column(L"value");
    ASSERT_GE(row, 0);
    // Each part of the address is one byte of the number, the first part the highest: 192 *
    // 16777216 + 168 * 65536 + 1 = 3232235521. The good address typed at the end gives 10 *
    // 16777216 + 1 = 167772161 in the same way.
    EXPECT_EQ(grid_->GetCellValue(row, column), "192.168.0.1");

    wxColour shown;
    // Samples the cell while the box is up, near its right edge and at half its height. It waits
    // for yellow first, as the repaint may come a little later than the box, and keeps the colour
    // for the checks after the edit.
    services_.whileBoxOpen = [&] {
        const wxRect cell = grid_->CellToRect(row, column);
        zkx::test::WaitForPixel(grid_->GetGridWindow(), cell.x + cell.width - 4, cell.y + cell.height / 2,
                                wxColour(255, 255, 0), 4);
        shown = zkx::test::ReadPixel(grid_->GetGridWindow(), cell.x + cell.width - 4, cell.y + cell.height / 2);
    };
    // One part too few, one too many, and a part above 255. Unlike a number outside its limits,
    // these close the popup and are refused with a message box afterwards.
    const std::vector<wxString> badAddresses{"1.2.3", "1.2.3.4.5", "1.2.3.256"};
    for (const wxString& bad : badAddresses) {
        services_.messageBoxes.clear();
        Type(Edit(kAddress), bad);
        zktest::PumpUntil([&] { return !services_.messageBoxes.empty(); }, 1s);
        ASSERT_EQ(services_.messageBoxes.size(), 1u) << bad;
        // Found at position 0 means that the message begins with the code; the text after it is
        // left open.
        EXPECT_EQ(services_.messageBoxes[0].message.rfind(L"E201", 0), 0u) << bad;
        EXPECT_TRUE(zkx::test::Near(shown, wxColour(255, 255, 0), 4)) << bad;
        EXPECT_TRUE(document_.writes.empty()) << bad;
        EXPECT_EQ(grid_->GetCellValue(row, column), "192.168.0.1") << bad;
    }
    // The probe holds references to this test's locals, while services_ belongs to the fixture and
    // outlives them.
    services_.whileBoxOpen = nullptr;
    Type(Edit(kAddress), "10.0.0.1");
    EXPECT_EQ(document_.Values().GetDouble(kAddress, L"value", 0), 167772161.0);
}

TEST_F(ParameterGridTest, NotificationsDuringAnEditRefreshTheirRowOnceAfterIt)
{
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    std::vector<int> afterEdit;
    bool edited = false;
    grid_->Bind(wxEVT_GRID_EDITOR_HIDDEN, [&](wxGridEvent& event) {
        edited = true;
        event.Skip();
    });
    // Bound after the grid's own handlers and therefore called before them. Skip passes the event
    // on, so the grid still handles it as usual.
    grid_->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent& event) {
        if (edited)
            afterEdit.push_back(event.GetInt());
        event.Skip();
    }, zkx::ParameterGridModel::kNotificationEventId);
    zkx::PopupWindow* popup = Edit(kSpeed);
    ASSERT_NE(popup, nullptr);
    // These arrive while the popup is open and edited is still false, so the handler above records
    // none of them. What it records later has been delivered again after the edit: kName once
    // despite its three events, then kAddress, in the order of their first arrival.
    for (NativeID id : {kName, kName, kAddress, kName}) {
        auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, zkx::ParameterGridModel::kNotificationEventId);
        event->SetInt(static_cast<int>(id));
        wxQueueEvent(grid_, event);
    }
    zktest::Pump(100ms);
    EXPECT_TRUE(afterEdit.empty());
    popup->Cancel();
    zktest::PumpUntil([&] { return afterEdit.size() >= 2; }, 1s);
    // Two entries end the wait above; this gives a surplus third one time to arrive and fail the
    // comparison.
    zktest::Pump(50ms);
    EXPECT_EQ(afterEdit, (std::vector<int>{static_cast<int>(kName), static_cast<int>(kAddress)}));
}

TEST_F(ParameterGridTest, WriteErrorsShowOneBoxAtATime)
{
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    const auto post = [&](NativeID id, int error) {
        auto* result = new wxCommandEvent(wxEVT_COMMAND_ENTER, zkx::ParameterGridModel::kWriteResultEventId);
        result->SetInt(static_cast<int>(id));
        result->SetExtraLong(error);
        wxQueueEvent(grid_, result);
    };
    // Error 0 reports a write that went through, so no box may follow.
    post(kSpeed, 0);
    zktest::Pump(50ms);
    EXPECT_TRUE(services_.messageBoxes.empty());
    // Two more failures arrive while the first box is open.
    services_.whileBoxOpen = [&] {
        services_.whileBoxOpen = nullptr;
        post(kName, 2);
        post(kAddress, 2);
        wxTheApp->ProcessPendingEvents();
    };
    post(kSpeed, 2);
    zktest::PumpUntil([&] { return services_.messageBoxes.size() >= 2; }, 1s);
    zktest::Pump(50ms);
    // Three failures give two boxes. The first names kSpeed alone; the two that came in while it
    // was open wait and share the second, kName as its message and kAddress in its details.
    ASSERT_EQ(services_.messageBoxes.size(), 2u);
    EXPECT_EQ(services_.messageBoxes[0].message, document_.Values().FormatParameterError(2, kSpeed));
    EXPECT_EQ(services_.messageBoxes[1].message, document_.Values().FormatParameterError(2, kName));
    EXPECT_EQ(services_.messageBoxes[1].details, (std::vector<std::wstring>{document_.Values().FormatParameterError(2, kAddress)}));
}

TEST_F(ParameterGridTest, RowsAddedLaterAndTheValueLabelFollowTheDocument)
{
    // The document has no 0x20999, so neither the request nor AddParameterRow makes a row for it.
    // kName exists and is added below kSpeed, as row 1.
    grid_->Show(&document_, zkx::ParameterGridRequest::DifferentValues({kSpeed, 0x20999}));
    EXPECT_EQ(grid_->GetNumberRows(), 1) << "an id the document lacks leaves no row";
    grid_->AddParameterRow(0x20999);
    EXPECT_EQ(grid_->GetNumberRows(), 1);
    grid_->AddParameterRow(kName);
    ASSERT_EQ(grid_->GetNumberRows(), 2);
    EXPECT_EQ(grid_->GetCellValue(1, Column(L"label")), "Name");

    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    EXPECT_EQ(grid_->GetColLabelValue(Column(L"value")), "Value");
    document_.Put(0x2008A, L"value", 1);
    auto* notice = new wxCommandEvent(wxEVT_COMMAND_ENTER, zkx::ParameterGridModel::kNotificationEventId);
    // The label is worked out again when the notification for this id is handled, without another
    // Show: it goes from "Value" to "Value 1" now that 0x2008A holds 1.
    notice->SetInt(0x700C2);
    wxQueueEvent(grid_, notice);
    zktest::Pump(50ms);
    EXPECT_EQ(grid_->GetColLabelValue(Column(L"value")), "Value 1");
}

TEST_F(ParameterGridTest, ALongValueTextStaysInItsCell)
{
    document_.Put(0x2008A, L"value", 1);
    document_.Put(kName, L"value_table", L"1:A text far longer than the value column is wide");
    // This leaves the value_2 cell empty, although the column exists because 0x2008A holds 1. An
    // empty right neighbour is just where the grid would let a long text run on, unless the
    // attribute from SharedAttr forbids it.
    document_.Put(kName, L"no_data_set", true);
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    const int row = Row(kName);
    ASSERT_GE(row, 0);
    ASSERT_GE(Column(L"value_2"), 0);
    EXPECT_EQ(grid_->GetCellValue(row, Column(L"value_2")), "");
    for (const wchar_t* key : {L"value", L"value_2"})
        EXPECT_FALSE(grid_->GetCellOverflow(row, Column(key))) << key;
}

// A width kept from an earlier run is raised so that each value shows
// whole, and so is any choice the value may take later.
TEST_F(ParameterGridTest, TheValueColumnFitsEveryTextItsRowsCanShow)
{
    const wxString longChoice = "2: A choice text far longer than the column";
    // Entries are split by the character 0x1F. The literal is broken after it because a hex escape
    // takes every hex digit that follows and would swallow the 2. The value is 1, so the cell
    // shows the short choice and the long one only has to fit.
    document_.Put(kName, L"value_table", L"1:Short\x1F" L"2:A choice text far longer than the column");
    document_.Put(kSpeed, L"value", 12345678.5);
    // Each mode keeps its widths under its own group, so both get the narrow 16 before either view
    // is shown.
    for (const char* group : {"ParValue", "ParSelect"})
        for (int column = 0; column < 20; ++column)
            settings_->Write(wxString::Format("/LastRun/Grid%s/Column%d", group, column), 16);
    for (const auto& request : {zkx::ParameterGridRequest::Values(-1), zkx::ParameterGridRequest::Selection(-1)}) {
        grid_->Show(&document_, request);
        const int column = Column(L"value");
        ASSERT_GE(column, 0);
        // Measures with the grid's own cell font; in another font the widths would not compare
        // with what the cells draw.
        wxClientDC dc(grid_->GetGridWindow());
        dc.SetFont(grid_->GetDefaultCellFont());
        for (const wxString& text : {longChoice, grid_->GetCellValue(Row(kSpeed), column)})
            EXPECT_GT(grid_->GetColSize(column), dc.GetTextExtent(text).x + 4) << grid_->GetName() << ": " << text;
    }
}

// No empty area right of the columns, however wide the window: the last
// column takes the room, gives it back when the window narrows, and keeps
// its own width, not the window's, for the next run.
TEST_F(ParameterGridTest, TheLastColumnFillsTheWidthTheOthersLeave)
{
    const auto columnsWidth = [&] {
        int sum = 0;
        for (int column = 0; column < grid_->GetNumberCols(); ++column)
            sum += grid_->GetColSize(column);
        return sum;
    };
    const auto fills = [&] { return columnsWidth() == grid_->GetGridWindow()->GetClientSize().x; };
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    const int last = grid_->GetNumberCols() - 1;
    ASSERT_GT(last, 0);
    zktest::PumpUntil(fills);
    EXPECT_EQ(columnsWidth(), grid_->GetGridWindow()->GetClientSize().x) << "600 wide";
    frame_->SetSize(wxSize(1000, 300));
    EXPECT_TRUE(zktest::PumpUntil(fills)) << "widened: " << columnsWidth();
    // Now the columns need more than the window has. The last one cannot shrink below its own
    // width, so the sum may exceed the client width but must not fall short of it.
    frame_->SetSize(wxSize(100, 300));
    zktest::PumpUntil([&] { return grid_->GetGridWindow()->GetClientSize().x < 100; });
    zktest::Pump(100ms);
    EXPECT_GE(columnsWidth(), grid_->GetGridWindow()->GetClientSize().x) << "narrowed";
    frame_->SetSize(wxSize(1000, 300));
    zktest::PumpUntil(fills);
    grid_->SaveSettings();
    // At 1000 wide the last column is stretched. The saved width must be smaller than the one
    // shown, or the next run would start with this window's width.
    EXPECT_LT(settings_->ReadLong(wxString::Format("/LastRun/GridParValue/Column%d", last), -1),
              grid_->GetColSize(last));
    frame_->SetSize(wxSize(300, 300));
    // A missing key reads as -1, which no column's size equals, so this also proves that
    // SaveSettings wrote the width.
    EXPECT_TRUE(zktest::PumpUntil([&] {
        return grid_->GetColSize(last) ==
               settings_->ReadLong(wxString::Format("/LastRun/GridParValue/Column%d", last), -1);
    })) << "narrowed again: the last column back to its own width";
}

TEST_F(ParameterGridTest, DriveTypeFlagsChooseTheRowsAgain)
{
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    const int rows = grid_->GetNumberRows();
    // Defining a parameter after Show does not add a row by itself, even once the loop has run.
    // Only the reply event below makes the grid choose its rows again and find it.
    Define(0x20008, L"Torque", 3.0);
    zktest::Pump(50ms);
    EXPECT_EQ(grid_->GetNumberRows(), rows);
    EXPECT_TRUE(zkx::PostToReplyTarget(grid_->GetReplyToken(), ZIV::DravikRequestDriveTypFlagsReplyWxEvent(0)));
    zktest::PumpUntil([&] { return grid_->GetNumberRows() == rows + 1; }, 1s);
    EXPECT_EQ(grid_->GetNumberRows(), rows + 1);
    EXPECT_GE(Row(0x20008), 0);
}

TEST_F(ParameterGridTest, EachModeKeepsItsOwnWidthsAndSortOrder)
{
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    EXPECT_EQ(grid_->GetName(), "ParValue");
    grid_->SetColSize(0, 111);
    grid_->Show(&document_, zkx::ParameterGridRequest::Administration(-1));
    EXPECT_EQ(grid_->GetName(), "ParAdmin");
    // Nothing saved explicitly here: calling Show for another mode stores the widths of the mode
    // being left under its group, while the new mode starts without the 111.
    EXPECT_EQ(settings_->ReadLong("/LastRun/GridParValue/Column0", -1), 111);
    EXPECT_NE(grid_->GetColSize(0), 111);
    grid_->SetColSize(0, 77);
    const int number = Column(L"dravik_id");
    ASSERT_GE(number, 0);
    // A made-up click on the column's label, where row -1 stands for the label row. It changes the
    // sort order, which is read before the next Show so that it can be compared with what that
    // call stores.
    wxGridEvent click(grid_->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid_, -1, number);
    grid_->ProcessWindowEvent(click);
    const int32_t sorted = grid_->GetModel().GetSortCriteria();
    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    EXPECT_EQ(settings_->ReadLong("/LastRun/GridParAdmin/Column0", -1), 77);
    EXPECT_EQ(settings_->ReadLong("/LastRun/GridParAdmin/SortCriteria", -1), sorted);
    EXPECT_EQ(grid_->GetColSize(0), 111);
}

// The room the grid's label drawing leaves a label's text, against the
// text's width: widths kept far too narrow from an earlier run are raised.
TEST_F(ParameterGridTest, EveryColumnLabelShowsWholeWhateverWidthWasKept)
{
    const auto labelFits = [&](int column) {
        wxClientDC dc(grid_->GetGridColLabelWindow());
        dc.SetFont(grid_->GetLabelFont());
        // Room for the picture is 12 pixels plus one and a half spaces. With a space 4 wide that
        // is 18, so a column of 100 leaves 100 - 5 - 18 = 77 for the text.
        const int picture = 12 + dc.GetTextExtent(" ").x * 3 / 2;
        const bool pictured = grid_->GetModel().GetLabelPicture(column) != zkx::ParameterGridLabelPicture::kNone;
        const int room = grid_->GetColSize(column) - 5 - (pictured ? picture : 0);
        return room >= dc.GetTextExtent(grid_->GetColLabelValue(column)).x;
    };
    struct Case {
        const char* name;
        zkx::ParameterGridRequest request;
        bool compareValues;
        const char* settingsGroup;
        const char* longLabel;
    };
    // The compare value stays in the document once it is put there, so the plain value list has to
    // come first. Each long label must really appear, or a view without its widest column would
    // pass unnoticed.
    const std::vector<Case> cases{
        {"value list", zkx::ParameterGridRequest::Values(-1), false, "ParValue", "Acceptance"},
        {"with compare values", zkx::ParameterGridRequest::Values(-1), true, "ParValue", "Compare 1"},
        {"administration", zkx::ParameterGridRequest::Administration(-1), false, "ParAdmin", "English Name"},
    };
    document_.Put(0x2008A, L"value", 1);
    for (const Case& c : cases) {
        if (c.compareValues)
            document_.Put(kSpeed, L"compare_value", 45.0);
        for (int column = 0; column < 20; ++column)
            settings_->Write(wxString::Format("/LastRun/Grid%s/Column%d", c.settingsGroup, column), 16);
        grid_->Show(&document_, c.request);
        bool longLabelShown = false;
        for (int column = 0; column < grid_->GetNumberCols(); ++column) {
            longLabelShown = longLabelShown || grid_->GetColLabelValue(column) == c.longLabel;
            EXPECT_TRUE(labelFits(column)) << c.name << ": " << grid_->GetColLabelValue(column);
        }
        EXPECT_TRUE(longLabelShown) << c.name << ": " << c.longLabel;
    }

    // The sort arrow moves to the clicked label, which makes room for it.
    grid_->Show(&document_, zkx::ParameterGridRequest::Administration(-1));
    const int number = Column(L"dravik_id");
    grid_->SetColSize(number, 16);
    wxGridEvent click(grid_->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid_, -1, number);
    grid_->ProcessWindowEvent(click);
    ASSERT_NE(grid_->GetModel().GetLabelPicture(number), zkx::ParameterGridLabelPicture::kNone);
    EXPECT_TRUE(labelFits(number));
}

// Whether a colour shows anywhere along the middle line of a column's label,
// where the label's picture lies.
bool LabelShows(ParameterGrid* grid, int column, const wxColour& colour)
{
    wxWindow* labels = grid->GetGridColLabelWindow();
    const int y = grid->GetColLabelSize() / 2;
    // Row 0 serves only for the column's left and right edges. They are grid coordinates and match
    // the label window as long as the grid is not scrolled sideways.
    const wxRect cell = grid->CellToRect(0, column);
    for (int x = cell.x; x < cell.GetRight(); ++x) {
        if (zkx::test::Near(zkx::test::ReadPixel(labels, x, y), colour, 4))
            return true;
    }
    return false;
}

TEST_F(ParameterGridTest, ColumnLabelsDrawTheSortArrowAndTheActiveDataSetsPictures)
{
    // The grounds of the data-set pictures and the arrow's ink.
    const wxColour dataSet1(214, 222, 255);
    const wxColour dataSet2(255, 236, 191);
    const wxColour sortArrow(43, 76, 126);
    document_.Put(0x2008A, L"value", 1);
    struct Case {
        const char* name;
        zkx::ParameterGridRequest request;
        int32_t activeDataSet;
        const wchar_t* key;
        wxColour colour;
        bool shown;
    };
    // Every picture is looked for where it belongs and also where it must be absent. The check
    // that the column exists keeps the absent cases from passing for want of a column.
    const std::vector<Case> cases{
        {"first active", zkx::ParameterGridRequest::Values(-1), 1, L"value", dataSet1, true},
        {"first active", zkx::ParameterGridRequest::Values(-1), 1, L"value_2", dataSet2, false},
        {"second active", zkx::ParameterGridRequest::Values(-1), 2, L"value", dataSet1, false},
        {"second active", zkx::ParameterGridRequest::Values(-1), 2, L"value_2", dataSet2, true},
        {"sorted by index", zkx::ParameterGridRequest::Administration(-1), 1, L"index", sortArrow, true},
        {"not the sort column", zkx::ParameterGridRequest::Administration(-1), 1, L"dravik_id", sortArrow, false},
    };
    for (const Case& c : cases) {
        document_.Put(0x700C2, L"value", c.activeDataSet);
        grid_->Show(&document_, c.request);
        const int column = Column(c.key);
        ASSERT_GE(column, 0) << c.name;
        // Refresh only marks the labels for painting. Update and the pumping after it get them
        // onto the screen before the pixels are read.
        grid_->GetGridColLabelWindow()->Refresh();
        grid_->Update();
        zktest::Pump(100ms);
        EXPECT_EQ(LabelShows(grid_, column, c.colour), c.shown) << c.name << " " << wxString(c.key);
    }
}

// Checks what the screen shows, and with ZK_SCREENSHOT (a path without
// ending) keeps each view as a picture beside it.
TEST_F(ParameterGridTest, ValueListAdministrationAndPopupAsShown)
{
    const auto shot = [](const char* name) {
        // The view's name is appended to the path, so a prefix of "grid" gives "grid-values.png".
        // Without the variable no picture is taken and the checks run all the same.
        if (const char* prefix = std::getenv("ZK_SCREENSHOT")) {
            EXPECT_TRUE(zktest::TakeScreenshot(std::string(prefix) + "-" + name + ".png"));
        }
    };
    const auto colourOf = [&](NativeID id, const wchar_t* key) {
        const wxRect cell = grid_->CellToRect(Row(id), Column(key));
        zktest::Pump(100ms);
        return zkx::test::ReadPixel(grid_->GetGridWindow(), cell.x + cell.width - 4, cell.y + cell.height / 2);
    };
    document_.Put(0x2008A, L"value", 1);
    Define(0x2008A, L"Data sets", 1.0);
    document_.Put(kSpeed, L"value_2", 40.0);
    document_.Put(kSpeed, L"compare_value", 45.0);
    document_.Put(kSpeed, L"compare_value_2", 40.0);
    document_.Put(kAddress, L"value_2", 3232235521.0);
    document_.Put(kAddress, L"compare_value", 3232235521.0);
    document_.Put(kAddress, L"compare_value_2", 3232235521.0);
    document_.Put(kName, L"value", 300.0);
    document_.Put(kName, L"limit_hi", 200.0);
    document_.Put(kName, L"no_data_set", true);

    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    zktest::Pump(200ms);
    shot("values");
    EXPECT_EQ(grid_->GetColLabelValue(Column(L"value")), "Value 1");
    // Three states of a compare cell: 45 against a value of 50 differs and is strong yellow, an
    // equal one is grey, and kName, which has no compare value, is pale yellow. The red value cell
    // after them comes from 300 lying above the limit of 200.
    EXPECT_TRUE(zkx::test::Near(colourOf(kSpeed, L"compare_value"), wxColour(255, 216, 0), 4));
    // Equal to the value: the plain grey of a column that is never edited.
    EXPECT_TRUE(zkx::test::Near(colourOf(kAddress, L"compare_value"), wxColour(232, 232, 232), 4));
    EXPECT_TRUE(zkx::test::Near(colourOf(kName, L"compare_value"), wxColour(255, 246, 204), 4));
    EXPECT_TRUE(zkx::test::Near(colourOf(kName, L"value"), wxColour(255, 0, 0), 4));
    EXPECT_TRUE(zkx::test::Near(colourOf(kName, L"value_2"), wxColour(232, 232, 232), 4));
    // Only the tint is compared, not the exact colour: the first data set must lean to blue, the
    // second to red.
    const wxColour speed1 = colourOf(kSpeed, L"value");
    const wxColour speed2 = colourOf(kSpeed, L"value_2");
    EXPECT_GT(speed1.Blue(), speed1.Red()) << "light blue";
    EXPECT_GT(speed2.Red(), speed2.Blue()) << "light orange";

    grid_->Show(&document_, zkx::ParameterGridRequest::Administration(-1));
    zktest::Pump(200ms);
    shot("admin");
    EXPECT_EQ(grid_->GetColLabelValue(0), "Index");
    EXPECT_GE(Column(L"ucsel"), 0);

    grid_->Show(&document_, zkx::ParameterGridRequest::Values(-1));
    zkx::PopupWindow* popup = Edit(kSpeed);
    ASSERT_NE(popup, nullptr);
    zktest::Pump(200ms);
    shot("popup");
    auto* field = static_cast<zkx::TextEditWithUnitPopupWindow*>(popup)->GetTextField();
    const wxRect cell = grid_->CellToRect(Row(kSpeed), Column(L"value"));
    // CellToRect ignores scrolling, so the position is turned into a window position first and
    // then into a screen position; the popup's field is compared on the screen because it lies in
    // a window of its own.
    const wxPoint cellOnScreen = grid_->GetGridWindow()->ClientToScreen(grid_->CalcScrolledPosition(cell.GetTopLeft()));
    const wxPoint fieldOnScreen = field->GetScreenPosition();
    EXPECT_LE(std::abs(fieldOnScreen.x - cellOnScreen.x), 4);
    EXPECT_LE(std::abs(fieldOnScreen.y - cellOnScreen.y), 4);
    // The field holds the bare number, without the unit that the cell shows after it.
    EXPECT_EQ(field->GetValue(), "50");
    popup->Cancel();
    zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled(); }, 1s);
}

} // namespace
