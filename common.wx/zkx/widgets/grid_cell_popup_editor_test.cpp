/*
 * Runs the popup cell editors on a real grid in a shown frame and checks what reaches a gateway
 * that records its writes. Edit() puts an editor on a cell and waits for its popup, Enter() types
 * a text and confirms it, and the tests then compare the recorded writes and the grid's edit
 * state. Focus, closing and destruction happen through the event loop, so the steps are separated
 * by pumping it, either until a condition holds or for a fixed time. Two further tests check the
 * keys that may start an edit, without a grid, and the saved column widths.
 */
#include "zkx/widgets/grid_cell_popup_editor_ctrl.h"
#include "zkx/widgets/grid_cell_value_editors.h"
#include "zkx/widgets/grid_column_widths.h"
#include "zkx/widgets/grid_gateway.h"
#include "zkx/widgets/choice_popup_window.h"
#include "zkx/widgets/text_edit_with_unit_popup_window.h"
#include "zkx/widgets/widget_test_support.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zkx {
namespace {

using namespace std::chrono_literals;

// Gives every cell the same properties and records what is written.
class RecordingGateway : public GridGateway {
public:
    // Copies the properties and the writes so far; what the copy records later does not show up in
    // the original.
    GridGateway* Clone() const override { return new RecordingGateway(*this); }
    bool ReadCellProperties(int, int, wxGrid*, zk::PropertyMap& properties, zk::PropertySetMode mode) override
    {
        // Hands over the entries of cell under the caller's mode, whatever the row and column, so
        // a test sets up its cell by filling this one map before Edit().
        for (int i = 0; i < cell.GetCount(); ++i)
            properties.Set(cell.GetAt(i)->key, cell.GetAt(i)->value, mode);
        return true;
    }
    bool WriteCellValue(int row, int column, wxGrid*, const zk::VariantValue& value) override
    {
        writes.push_back({row, column, value});
        return true;
    }

    struct Write {
        int row;
        int column;
        zk::VariantValue value;
    };
    zk::PropertyMap cell;
    std::vector<Write> writes;
};

// Owns a shown 4 by 3 grid and the recording gateway. The editors get a pointer to gateway_, a
// member that lives until the destructor body has destroyed the frame and with it the grid.
class GridEditorTest : public testing::Test {
protected:
    GridEditorTest()
    {
        test::MovePointerAway();
        frame_ = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(500, 300));
        grid_ = new wxGrid(frame_, wxID_ANY);
        grid_->CreateGrid(4, 3);
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(200ms); // the frame's late focus would end a popup at once
    }
    ~GridEditorTest() override
    {
        // Destroy() only schedules the deletion of a top-level window; the pumping lets it happen
        // before the next test opens its own frame.
        frame_->Destroy();
        zktest::Pump(50ms);
    }

    // Puts the editor on cell (1, 1) and opens it there.
    PopupWindow* Edit(wxGridCellEditor* editor, int row = 1, int column = 1)
    {
        // The grid takes over the caller's reference to the editor, which is why the tests create
        // editors with new and do not release them.
        grid_->SetCellEditor(row, column, editor);
        // EnableCellEditControl() edits the cell under the cursor, so the cursor has to be moved
        // first.
        grid_->SetGridCursor(row, column);
        grid_->EnableCellEditControl();
        PopupWindow* popup = nullptr;
        // The popup is looked up afresh on each round, as it may appear only after some events. If
        // none opens before the wait ends, null is returned and the caller's assertion reports it.
        zktest::PumpUntil([&] {
            popup = OpenPopup(row, column);
            return popup && popup->IsShownOnScreen();
        });
        return popup;
    }

    PopupWindow* OpenPopup(int row, int column)
    {
        // GetCellEditor() adds a reference for the caller, given back by DecRef() below. The
        // control stays usable after that, because the grid still holds the editor.
        wxGridCellEditor* editor = grid_->GetCellEditor(row, column);
        // Null as well while the editor has no window yet, since a dynamic_cast of a null pointer
        // gives null.
        auto* control = dynamic_cast<GridCellPopupEditorCtrl*>(editor->GetWindow());
        editor->DecRef();
        return control ? control->GetOpenPopup() : nullptr;
    }

    // Types into the text popup and presses Enter; answers whether it closed.
    bool Enter(PopupWindow* popup, const wxString& text)
    {
        auto* textPopup = dynamic_cast<TextEditWithUnitPopupWindow*>(popup);
        if (!textPopup)
            return false;
        // ChangeValue() sets the text without sending a text event, unlike SetValue().
        textPopup->GetTextField()->ChangeValue(text);
        // Enter may destroy the popup while events are pumped, so from here on it is reached
        // through the weak reference only.
        wxWeakRef<PopupWindow> watched(popup);
        test::PressInPopup(textPopup, WXK_RETURN);
        // A refused text leaves the edit running, so that case waits out the full second before
        // false is returned.
        zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled(); }, 1s);
        // Closed means destroyed or done; a popup that is done may still exist for a while.
        return !watched || watched->IsDone();
    }

    wxFrame* frame_;
    wxGrid* grid_;
    RecordingGateway gateway_;
};

TEST_F(GridEditorTest, AConfirmedEditIsWrittenOnceAfterThePopupTookTheFocus)
{
    gateway_.cell.SetLong(L"value", 5);
    PopupWindow* popup = Edit(new GridCellLongPopupEditor(&gateway_));
    ASSERT_NE(popup, nullptr);
    auto* field = static_cast<TextEditWithUnitPopupWindow*>(popup)->GetTextField();
    field->SetFocus();
    zktest::PumpUntil([&] { return wxWindow::FindFocus() == field; }, 1s);
    // As GTK tells the placeholder when the popup takes the focus from it.
    wxWindow* placeholder = popup->GetParent();
    // Sent by hand, so the test does not depend on the platform reporting the loss of focus. Going
    // through GetEventHandler() lets handlers pushed onto the placeholder see the event too, as
    // with a real one.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, placeholder->GetId());
    lost.SetEventObject(placeholder);
    lost.SetWindow(field);
    placeholder->GetEventHandler()->ProcessEvent(lost);
    zktest::Pump(200ms);
    // The edit goes on.
    ASSERT_TRUE(grid_->IsCellEditControlEnabled());
    // The same pointer proves that the popup survived, not that a second one was opened in its
    // place.
    ASSERT_EQ(OpenPopup(1, 1), popup);

    ASSERT_TRUE(Enter(popup, "7"));
    zktest::Pump(100ms);
    // Exactly one write: the extra pumping before this gives a second, late one the chance to show
    // up.
    ASSERT_EQ(gateway_.writes.size(), 1u);
    EXPECT_EQ(gateway_.writes[0].row, 1);
    EXPECT_EQ(gateway_.writes[0].column, 1);
    EXPECT_EQ(gateway_.writes[0].value.ToInt32(-1), 7);
    // The text "7" must come back in the kind of the start value, which SetLong() made a Long.
    EXPECT_EQ(gateway_.writes[0].value.GetKind(), zk::VariantKind::Long);
    EXPECT_FALSE(grid_->IsCellEditControlEnabled());
}

TEST_F(GridEditorTest, CancellingOrLeavingTheCellWritesNothingAndLeavesNoPopup)
{
    // The three ways an edit ends without confirmation: by the popup itself, by the cursor moving
    // to another cell, and by the grid closing its edit control.
    const std::vector<std::pair<const char*, std::function<void(wxGrid*, PopupWindow*)>>> endings{
        {"cancel", [](wxGrid*, PopupWindow* popup) { popup->Cancel(); }},
        {"other cell", [](wxGrid* grid, PopupWindow*) { grid->SetGridCursor(2, 2); }},
        {"grid ends", [](wxGrid* grid, PopupWindow*) { grid->DisableCellEditControl(); }},
    };
    for (const auto& [name, end] : endings) {
        gateway_.cell.SetDouble(L"value", 1.5);
        PopupWindow* popup = Edit(new GridCellDoublePopupEditor(&gateway_));
        ASSERT_NE(popup, nullptr) << name;
        // An unconfirmed 9 in place of 1.5, so a write would be noticed if the text were taken
        // over without confirmation.
        static_cast<TextEditWithUnitPopupWindow*>(popup)->GetTextField()->ChangeValue("9");
        wxWeakRef<PopupWindow> watched(popup);
        end(grid_, popup);
        // The popup may be hidden or already destroyed at this point; both count as gone.
        zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled() && (!watched || !watched->IsShown()); },
                          1s);
        zktest::Pump(100ms);
        EXPECT_TRUE(gateway_.writes.empty()) << name;
        EXPECT_FALSE(grid_->IsCellEditControlEnabled()) << name;
        EXPECT_TRUE(!watched || !watched->IsShown()) << name;
        // Moves the cursor off the edited cell, so the next round enters (1, 1) anew.
        grid_->SetGridCursor(0, 0);
    }
}

TEST_F(GridEditorTest, DoubleCellsWriteOnlyRealChanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        zk::VariantValue start;
        const char* typed;
        bool written;
        double value;
    };
    // "1,5" reads as 1.5 and is no change. For "100.00001" the difference is 0.00001, relative to
    // 100 that is 1e-7, below the epsilon_rel of 1e-6 set in the loop. NaN and a missing value
    // count as no number yet, so 3 and 4 are written. The value 0 of the unwritten cases is not
    // looked at.
    const std::vector<Case> cases{
        {"same", zk::VariantValue(1.5), "1.5", false, 0},
        {"comma", zk::VariantValue(1.5), "1,5", false, 0},
        {"within epsilon", zk::VariantValue(100.0), "100.00001", false, 0},
        {"other", zk::VariantValue(1.5), "2,25", true, 2.25},
        {"not read yet", zk::VariantValue(nan), "3", true, 3},
        {"no start value", zk::VariantValue(), "4", true, 4},
    };
    for (const Case& c : cases) {
        // Without this the "value" of the round before would remain for the case that has no start
        // value.
        gateway_.cell.Clear();
        gateway_.writes.clear();
        if (!c.start.IsNull())
            gateway_.cell.Set(L"value", c.start, zk::PropertySetMode::kCreateOrStore);
        gateway_.cell.SetDouble(L"epsilon_rel", 1e-6);
        PopupWindow* popup = Edit(new GridCellDoublePopupEditor(&gateway_));
        ASSERT_NE(popup, nullptr) << c.name;
        ASSERT_TRUE(Enter(popup, c.typed)) << c.name;
        zktest::Pump(50ms);
        // An assertion rather than an expectation, because writes[0] is read next.
        ASSERT_EQ(gateway_.writes.size(), c.written ? 1u : 0u) << c.name;
        if (c.written) {
            EXPECT_DOUBLE_EQ(gateway_.writes[0].value.ToDouble(nan), c.value) << c.name;
        }
        grid_->SetGridCursor(0, 0);
    }
}

TEST_F(GridEditorTest, ATextTheLimitsRefuseKeepsThePopupOpen)
{
    gateway_.cell.SetDouble(L"value", 1);
    gateway_.cell.SetDouble(L"limit_lo", 0);
    gateway_.cell.SetDouble(L"limit_hi", 10);
    gateway_.cell.SetString(L"unit", L"Hz");
    PopupWindow* popup = Edit(new GridCellDoublePopupEditor(&gateway_));
    ASSERT_NE(popup, nullptr);
    // 11 lies above limit_hi, so Enter() returns false and the popup must show its error with the
    // edit still on.
    EXPECT_FALSE(Enter(popup, "11"));
    EXPECT_TRUE(static_cast<TextEditWithUnitPopupWindow*>(popup)->IsErrorShown());
    EXPECT_TRUE(grid_->IsCellEditControlEnabled());
    EXPECT_TRUE(gateway_.writes.empty());
    // The popup that refused 11 is used again, and 10 passes: the upper limit itself is allowed.
    ASSERT_TRUE(Enter(popup, "10"));
    zktest::Pump(50ms);
    ASSERT_EQ(gateway_.writes.size(), 1u);
    EXPECT_EQ(gateway_.writes[0].value.ToDouble(0), 10.0);
}

TEST_F(GridEditorTest, AStringCellShowsItsLongestTextAndRefusesALongerOne)
{
    gateway_.cell.SetString(L"value", L"abc");
    gateway_.cell.SetLong(L"limit_hi", 8);
    gateway_.cell.SetString(L"helptext", L"Name of the drive");
    PopupWindow* popup = Edit(new GridCellStringPopupEditor(&gateway_));
    ASSERT_NE(popup, nullptr);
    wxString texts;
    // A std::function, because the lambda calls itself for the children of each window.
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        // The bar marks where a label ends, so the search below also demands that the help text
        // and the length line come directly one after the other.
        texts += window->GetLabel() + "|";
        for (wxWindow* child : window->GetChildren())
            collect(child);
    };
    collect(popup);
    EXPECT_TRUE(texts.Contains("Name of the drive|Max length = 8 characters|")) << texts;
    // Nine characters against a limit of eight; the eight typed afterwards just fit.
    EXPECT_FALSE(Enter(popup, "123456789"));
    EXPECT_TRUE(gateway_.writes.empty());
    ASSERT_TRUE(Enter(popup, "12345678"));
    zktest::Pump(50ms);
    ASSERT_EQ(gateway_.writes.size(), 1u);
    EXPECT_EQ(gateway_.writes[0].value.ToString(), L"12345678");
}

TEST_F(GridEditorTest, ChoiceCellsWriteThePickedValueAndF4DropsTheList)
{
    gateway_.cell.SetString(L"choice_list", L"Off,Slow,Fast");
    gateway_.cell.SetLong(L"value", 0);
    auto* editor = new GridCellChoicePopupEditor(&gateway_);
    // Built by hand and given straight to the editor: accepting F4 also makes the editor ask for a
    // dropped list in the popup that Edit() opens next.
    wxKeyEvent f4(wxEVT_KEY_DOWN);
    f4.m_keyCode = WXK_F4;
    EXPECT_TRUE(editor->IsAcceptedKey(f4));
    PopupWindow* popup = Edit(editor);
    auto* choice = dynamic_cast<ChoicePopupWindow*>(popup);
    ASSERT_NE(choice, nullptr);
    choice->GetChoice()->SetSelection(2);
    choice->Accept(CloseByConfirm);
    zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled(); }, 1s);
    // The written value is the number 2 for the third entry, "Fast", and not its text.
    ASSERT_EQ(gateway_.writes.size(), 1u);
    EXPECT_EQ(gateway_.writes[0].value.ToInt32(-1), 2);
}

TEST_F(GridEditorTest, TheDroppedChoiceListKeepsThePopupAndLeavesTheGridEditable)
{
    struct Case {
        const char* name;
        std::function<void(wxGrid*, ChoicePopupWindow*)> end;
        size_t writes;
    };
    // Either the list is closed by a pick and the popup confirmed, giving one write, or the cursor
    // leaves while the list is still dropped, giving none.
    const std::vector<Case> cases{
        {"pick and confirm",
         [](wxGrid*, ChoicePopupWindow* popup) {
             popup->GetChoice()->SetSelection(2);
             popup->GetChoice()->Dismiss();
             zktest::Pump(200ms);
             popup->Accept(CloseByConfirm);
         },
         1},
        {"other cell while dropped", [](wxGrid* grid, ChoicePopupWindow*) { grid->SetGridCursor(0, 0); }, 0},
    };
    gateway_.cell.SetString(L"choice_list", L"Off,Slow,Fast");
    gateway_.cell.SetLong(L"value", 0);
    // A second editor of the same kind on another cell, opened at the end of each round to show
    // that the grid can still edit.
    grid_->SetCellEditor(2, 2, new GridCellChoicePopupEditor(&gateway_));
    for (const Case& c : cases) {
        gateway_.writes.clear();
        auto* choice = dynamic_cast<ChoicePopupWindow*>(Edit(new GridCellChoicePopupEditor(&gateway_)));
        ASSERT_NE(choice, nullptr) << c.name;
        wxWeakRef<PopupWindow> watched(choice);
        // What a click on the list's arrow does: the list takes the activation.
        choice->GetChoice()->Popup();
        zktest::Pump(300ms);
        // The popup must neither be hidden nor done although its own list took the activation;
        // otherwise choice would no longer be usable in c.end().
        ASSERT_TRUE(watched && watched->IsShown() && !watched->IsDone()) << c.name;
        ASSERT_TRUE(grid_->IsCellEditControlEnabled()) << c.name;

        c.end(grid_, choice);
        zktest::PumpUntil([&] { return !grid_->IsCellEditControlEnabled() && (!watched || !watched->IsShown()); },
                          1s);
        EXPECT_FALSE(grid_->IsCellEditControlEnabled()) << c.name;
        ASSERT_EQ(gateway_.writes.size(), c.writes) << c.name;
        if (c.writes == 1) {
            EXPECT_EQ(gateway_.writes[0].value.ToInt32(-1), 2) << c.name;
        }

        // Another cell still edits, and its popup is not ended by a list left
        // behind (after the frame's late focus, which would end it at once).
        zktest::Pump(300ms);
        grid_->SetGridCursor(2, 2);
        grid_->EnableCellEditControl();
        PopupWindow* other = nullptr;
        zktest::PumpUntil([&] {
            other = OpenPopup(2, 2);
            return other && other->IsShownOnScreen();
        }, 1s);
        ASSERT_NE(other, nullptr) << c.name;
        zktest::Pump(300ms);
        // Still the same popup after 300 ms, so nothing left over from the first edit has closed
        // it.
        EXPECT_EQ(OpenPopup(2, 2), other) << c.name;
        EXPECT_TRUE(grid_->IsCellEditControlEnabled()) << c.name;
        grid_->DisableCellEditControl();
        zktest::Pump(100ms);
        grid_->SetGridCursor(0, 0);
    }
}

TEST(GridEditorKeys, EachKindStartsOnlyWithKeysItsValuesCanBeginWith)
{
    struct Case {
        int key;
        bool string;
        bool longValue;
        bool doubleValue;
    };
    // The keys are judged one character at a time: "e" passes for a double as part of an exponent,
    // and the separators "." and "," pass there but not for a Long.
    const std::vector<Case> cases{
        {'a', true, false, false}, {'5', true, true, true},   {'-', true, true, true},
        {'.', true, false, true},  {',', true, false, true},  {'e', true, false, true},
        {WXK_DELETE, false, false, false}, {WXK_BACK, false, false, false}, {WXK_SHIFT, false, false, false},
    };
    // Created without a gateway, window or grid, as asking for accepted keys needs none of them.
    GridCellStringPopupEditor string;
    GridCellLongPopupEditor longEditor;
    GridCellDoublePopupEditor doubleEditor;
    for (const Case& c : cases) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        // Key codes from WXK_START on, such as WXK_SHIFT, stand for no character. WXK_DELETE and
        // WXK_BACK lie below it and keep their code as the character, yet must be refused too.
        key.m_uniChar = c.key < WXK_START ? static_cast<wxChar>(c.key) : static_cast<wxChar>(WXK_NONE);
        EXPECT_EQ(string.IsAcceptedKey(key), c.string) << c.key;
        EXPECT_EQ(longEditor.IsAcceptedKey(key), c.longValue) << c.key;
        EXPECT_EQ(doubleEditor.IsAcceptedKey(key), c.doubleValue) << c.key;
    }
}

TEST_F(GridEditorTest, ColumnWidthsAreKeptPerGridName)
{
    wxStringInputStream empty("");
    auto* settings = new wxFileConfig(empty);
    // Set() returns the configuration used before, which the caller has to delete. From here on
    // the functions under test use the empty one in memory.
    delete wxConfigBase::Set(settings);
    // "wxGrid" is the default window name, so grids without a name of their own share this path.
    EXPECT_EQ(GetGridConfigPath(grid_), "/LastRun/GridwxGrid");
    grid_->SetName("ParamGrid");
    EXPECT_EQ(GetGridConfigPath(grid_), "/LastRun/GridParamGrid");

    grid_->SetColSize(0, 120);
    grid_->SetColSize(2, 33);
    SaveGridColumnWidths(grid_);
    EXPECT_EQ(settings->ReadLong("/LastRun/GridParamGrid/Column2", -1), 33);
    // With its entry gone, column 2 must keep the 70 set below, while column 0 goes from 60 back
    // to the saved 120.
    settings->DeleteEntry("/LastRun/GridParamGrid/Column2");
    grid_->SetColSize(0, 60);
    grid_->SetColSize(2, 70);
    RestoreGridColumnWidths(grid_);
    EXPECT_EQ(grid_->GetColSize(0), 120);
    EXPECT_EQ(grid_->GetColSize(2), 70);
    // Takes settings out of global use and frees it, so later tests do not find these entries.
    delete wxConfigBase::Set(nullptr);
}

} // namespace
} // namespace zkx
