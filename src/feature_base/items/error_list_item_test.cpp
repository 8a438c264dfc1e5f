#include "shell/window_makers.h"
#include "feature_base/items/control_item_error.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/error_list_host.h"
#include "panels/panel_windows.h"
#include "feature_base/items/watch_items_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using panels_test::WatchCore;
using zkx::NativeID;

// Stands for the program's side bar, which lives above the items: the
// error list finds it by this class name.
class SideBarPanel : public wxScrolledWindow, public ErrorListHost {
public:
    explicit SideBarPanel(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY) {}
    void UpdateLayout() override
    {
        ++layouts;
        // The side bar lays its column out by its items' least sizes.
        for (wxWindow* child : GetChildren())
            laidOutHeights.push_back(child->GetMinSize().y);
    }
    void ScrollToEnd() override { ++scrolls; }

    int layouts = 0;
    int scrolls = 0;
    // Each layout appends one height per child, so back() is the last child's height in the latest
    // layout. Tests clear it before a change to drop heights from earlier rows.
    std::vector<int> laidOutHeights;

    // Gives the class its own wx class info. Without it the window would report the name
    // wxScrolledWindow and a search by class name would miss it.
    wxDECLARE_CLASS(SideBarPanel);
};
wxIMPLEMENT_CLASS(SideBarPanel, wxScrolledWindow);

struct ErrorListItem : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(500, 400));
        // A fatal failure here leaves document null. The test body is then skipped but TearDown
        // still runs, which is why TearDown touches just the frame.
        ASSERT_TRUE(zkx::test::WaitShown(frame));
        document = panels_test::MakeWatchDocument();
    }
    void TearDown() override
    {
        // Destroy on a frame defers the deletion to the event loop. Pumping lets the items go
        // while the document they were made with, a member of the fixture, still exists.
        frame->Destroy();
        zktest::Pump(20ms);
    }

    WatchCore& Core() { return panels_test::WatchCoreOf(*document); }
    // Warning word 1, warning word 2, error word 1, error word 2.
    void SetWords(uint32_t w1, uint32_t w2, uint32_t e1, uint32_t e2)
    {
        // This stores the values without telling the item. A test that changes the words after
        // Make has to notify the value listeners as well.
        Core().Put(panels::kWarningWord1Id, zkx::kValueKey, w1);
        Core().Put(panels::kWarningWord2Id, zkx::kValueKey, w2);
        Core().Put(panels::kErrorWord1Id, zkx::kValueKey, e1);
        Core().Put(panels::kErrorWord2Id, zkx::kValueKey, e2);
    }
    // An empty layout leaves the attribute out, so the item picks its default, and a null parent
    // means the test frame. The parent window owns the returned item. A wrong type is reported
    // with EXPECT, since ASSERT cannot be used in a function that returns a value.
    ControlItemError* Make(const std::wstring& layout, InverterDocument* doc, wxWindow* parent = nullptr)
    {
        zk::PropertyMap attributes;
        // The attribute names error word 2 while the tests notify for error word 1, so the item
        // has to react to a word other than the one given here.
        attributes.SetULong(L"paramobjid", panels::kErrorWord2Id);
        if (!layout.empty())
            attributes.SetString(L"layout", layout);
        ControlItem* item = CreateControlItem("ListCtrlError", attributes, doc, parent ? parent : frame, wxID_ANY,
                                              wxDefaultPosition, wxDefaultSize, 0, "item");
        auto* typed = dynamic_cast<ControlItemError*>(item);
        EXPECT_NE(typed, nullptr);
        return typed;
    }
    // Turns the rows into "number|text", with "|bold" added for a bold row. Column 0 is the hidden
    // one and is left out.
    static std::vector<std::string> Rows(const ControlItemError& item)
    {
        std::vector<std::string> rows;
        wxListCtrl* list = item.GetList();
        for (long row = 0; row < list->GetItemCount(); ++row) {
            std::string text = list->GetItemText(row, 1).ToStdString() + "|" + list->GetItemText(row, 2).ToStdString();
            // A row without a font of its own returns an invalid font, so IsOk has to come before
            // GetWeight.
            if (list->GetItemFont(row).IsOk() && list->GetItemFont(row).GetWeight() == wxFONTWEIGHT_BOLD)
                text += "|bold";
            rows.push_back(text);
        }
        return rows;
    }
    // Keeps the number before the first bar and marks bold rows: "1|x" and "3|y|bold" become "1 3b
    // ". An empty list gives an empty string, while a "No error" row would give a single blank.
    static std::string NumberColumn(const ControlItemError& item)
    {
        std::string numbers;
        for (const std::string& row : Rows(item))
            numbers += row.substr(0, row.find('|')) + (row.ends_with("|bold") ? "b " : " ");
        return numbers;
    }

    // Members are destroyed in reverse order, so the document goes first, then the installation,
    // then the services it refers to. Keep this order when adding members.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
};

TEST_F(ErrorListItem, ListsErrorsAndWarningsAndOffersResetOnlyForStoredErrors)
{
    SetWords(0, 0, 0, 0);
    ControlItemError* item = Make(L"", document.get());
    ASSERT_TRUE(item->IsOk());
    EXPECT_EQ(item->GetList()->GetName(), "ErrorStateList");
    EXPECT_EQ(item->GetList()->GetColumnCount(), 3);
    EXPECT_EQ(item->GetList()->GetColumnWidth(0), 1) << "the hidden column";
    EXPECT_EQ(item->GetCountText()->GetLabel(), "Number of errors: 0");
    EXPECT_EQ(Rows(*item), std::vector<std::string>{"|No error"});
    ASSERT_NE(item->GetResetButton(), nullptr);
    EXPECT_FALSE(item->GetResetButton()->IsEnabled());

    struct Step {
        uint32_t w1, w2, e1, e2;
        const char* count;
        const char* numbers;
        bool reset;
    };
    // Bit n of the first word is number n + 1, so 0x5 lists 1 and 3. Warning bit 0x4 is the same
    // number 3, which stays one row and turns bold. Bit 0 of the second word is 32, and the top
    // bit of the first word is counted but gets no row. Reset is enabled in the three steps whose
    // warning words are zero.
    const Step steps[] = {
        {0x4, 0, 0x5, 0, "Number of errors: 2", "1 3b ", false},
        {0x2, 0, 0, 0, "Number of errors: 1", "2b ", false},
        {0, 0, 0x1, 0, "Number of errors: 1", "1 ", true},
        {0, 0, 0, 0x1, "Number of errors: 1", "32 ", true},
        {0, 0, 0x80000000, 0, "Number of errors: 1", "", true},
    };
    for (const Step& step : steps) {
        SetWords(step.w1, step.w2, step.e1, step.e2);
        Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
        ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetCountText()->GetLabel() == step.count; }))
            << step.count << " " << item->GetCountText()->GetLabel();
        // The last three steps expect the same count text as the step before them, so the wait
        // above can end before the refresh. This pump gives the list and the button time to
        // follow.
        zktest::Pump(10ms);
        EXPECT_EQ(NumberColumn(*item), step.numbers) << step.numbers;
        EXPECT_EQ(item->GetResetButton()->IsEnabled(), step.reset) << step.numbers;
    }
    SetWords(0x2, 0, 0, 0);
    Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
    // The last step left the list empty, so a count of one proves that the refresh has happened.
    ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetList()->GetItemCount() == 1; }));
    EXPECT_TRUE(Rows(*item).front().ends_with("(Warning)|bold")) << Rows(*item).front();
}

// The error window grows its list as the errors come; Actual Values holds it
// in a scrolled column at its least height. Either way every error up to ten
// shows whole, never only the header.
TEST_F(ErrorListItem, ListShowsEachErrorWholeUpToTenRowsThenScrolls)
{
    struct Host {
        const char* name;
        bool scrolled;
    };
    struct Step {
        uint32_t e1;
        int rows;
        int whole;
    };
    // The row count is the number of set bits: 0xFFF makes 12 rows, of which 10 fit. Going back to
    // 0x1 checks that the item also copes with fewer rows.
    const Step steps[] = {{0x3, 2, 2}, {0xFFF, 12, 10}, {0x1, 1, 1}};
    for (const Host host : {Host{"frame", false}, Host{"scrolled column", true}}) {
        auto* top = new wxFrame(frame, wxID_ANY, "errors");
        wxWindow* parent = top;
        if (host.scrolled) {
            auto* scrolled = new wxScrolledWindow(top, wxID_ANY);
            scrolled->SetScrollRate(10, 10);
            parent = scrolled;
        }
        SetWords(0, 0, 0, 0);
        ControlItemError* item = Make(L"", document.get(), parent);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Proportion 0 keeps the item at its least height in the scrolled column, while 1 lets it
        // fill the frame.
        sizer->Add(item, host.scrolled ? 0 : 1, wxEXPAND);
        parent->SetSizer(sizer);
        if (host.scrolled) {
            auto* frameSizer = new wxBoxSizer(wxVERTICAL);
            frameSizer->Add(parent, 1, wxEXPAND);
            top->SetSizer(frameSizer);
            top->SetSize(wxSize(500, 300));
        } else {
            // Fits the frame while there are no errors, so the rows that come later need the
            // window or the list to grow.
            sizer->SetSizeHints(top);
        }
        top->Show();
        ASSERT_TRUE(zkx::test::WaitShown(item->GetList())) << host.name;
        wxListCtrl& list = *item->GetList();
        for (const Step& step : steps) {
            SetWords(0, 0, step.e1, 0);
            Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
            ASSERT_TRUE(zktest::PumpUntil([&] { return list.GetItemCount() == step.rows; })) << host.name;
            // Waits a second time because the rows can be in the list before the new size has been
            // laid out.
            EXPECT_TRUE(zktest::PumpUntil([&] { return zktest::WholeRowsShown(list) == step.whole; }))
                << host.name << ": " << zktest::WholeRowsShown(list) << " of " << step.rows << " rows whole";
        }
        top->Destroy();
        zktest::Pump(20ms);
    }
}

TEST_F(ErrorListItem, SameWordsAgainKeepTheUsersSelection)
{
    SetWords(0, 0, 0x3, 0);
    ControlItemError* item = Make(L"", document.get());
    // Selects the second of the two rows. Refilling the list for unchanged words would lose this
    // state.
    item->GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
    // Nothing visible should change, so there is no condition to wait for and a fixed time has to
    // do.
    zktest::Pump(50ms);
    EXPECT_EQ(item->GetList()->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
}

TEST_F(ErrorListItem, ResetAsksTheDriveWithTheItemAsReplyTarget)
{
    SetWords(0, 0, 0x1, 0);
    ControlItemError* item = Make(L"", document.get());
    ASSERT_TRUE(item->AcceptsFocus());
    ASSERT_TRUE(zkx::test::WaitShown(item->GetResetButton()));
    wxCommandEvent click(wxEVT_BUTTON, ControlItemError::kResetId);
    click.SetEventObject(item->GetResetButton());
    // ProcessEvent runs the handlers before it returns, so the reset request can be checked
    // without pumping.
    item->GetResetButton()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(Core().resets.size(), 1u);
    EXPECT_NE(Core().resets.front(), zkx::kNoReplyTarget);

    // Drops the requests made so far, so that the comparison covers exactly the ids, and their
    // order, that RequestValue asks for.
    Core().requests.clear();
    item->RequestValue();
    EXPECT_EQ(Core().requests, (std::vector<NativeID>{panels::kErrorStateIds.begin(), panels::kErrorStateIds.end()}));
}

TEST_F(ErrorListItem, SolvaneListsItsErrorCode)
{
    Core().solvane = true;
    // Read as bits, these words would list 1, 32, 33 and 34. With solvane set, the second word is
    // the code itself, giving one row numbered 7. The flag is set before Make because the test
    // checks the item's first fill, without a notification.
    SetWords(0, 0, 0x1, 0x7);
    ControlItemError* item = Make(L"", document.get());
    EXPECT_EQ(item->GetCountText()->GetLabel(), "Number of errors: 1");
    ASSERT_EQ(item->GetList()->GetItemCount(), 1);
    EXPECT_EQ(item->GetList()->GetItemText(0, 1), "7");
}

TEST_F(ErrorListItem, FileDocumentsHaveNoResetInEitherLayout)
{
    auto file = panels_test::MakeWatchDocument(L"");
    for (const wchar_t* layout : {L"left", L"sidebar"}) {
        ControlItemError* item = Make(layout, file.get());
        ASSERT_TRUE(item->IsOk()) << layout;
        EXPECT_EQ(item->GetResetButton(), nullptr) << layout;
        EXPECT_FALSE(item->AcceptsFocus()) << layout;
        // The document goes first at the end of the test.
        item->Destroy();
    }
    // An unknown layout still returns an item, but one that is not OK and has no list. The single
    // message box also shows that the two layouts above raised none.
    ControlItemError* bad = Make(L"right", document.get());
    EXPECT_FALSE(bad->IsOk());
    EXPECT_EQ(bad->GetList(), nullptr);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_TRUE(services.messageBoxes.front().message.starts_with(L"E99998")) << services.messageBoxes.front().message;
}

TEST_F(ErrorListItem, SideBarShowsThreeRowsAndHidesTheListWithoutErrors)
{
    auto* sideBar = new SideBarPanel(frame);
    sideBar->SetSize(frame->GetClientSize());
    // Five set bits: the count text tells all five, while the side bar list stops at three rows.
    SetWords(0, 0, 0x1F, 0);
    ControlItemError* item = Make(L"sidebar", document.get(), sideBar);
    ASSERT_TRUE(item->IsSideBarLayout());
    EXPECT_EQ(item->GetCountText()->GetLabel(), "Number of errors: 5");
    EXPECT_EQ(item->GetList()->GetItemCount(), 3);
    EXPECT_TRUE(item->GetList()->IsShown());

    SetWords(0, 0, 0, 0);
    Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !item->GetList()->IsShown(); }));
    EXPECT_FALSE(item->GetResetButton()->IsShown());
    // The number of layouts per refresh is not fixed, so the later check compares with this value
    // instead of an exact count.
    const int layouts = sideBar->layouts;
    EXPECT_GE(layouts, 1);

    SetWords(0, 0, 0x2, 0);
    Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
    ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetList()->IsShown(); }));
    EXPECT_TRUE(item->GetResetButton()->IsShown());
    EXPECT_GT(sideBar->layouts, layouts);
    EXPECT_GE(sideBar->scrolls, 1) << "a list that appears is scrolled into view";
}

// Laid out by a least size from before its rows changed, the side bar cut
// off the item's Reset button.
TEST_F(ErrorListItem, SideBarLaysOutByTheItemsLeastSizeWithItsNewRows)
{
    auto* sideBar = new SideBarPanel(frame);
    SetWords(0, 0, 0, 0);
    ControlItemError* item = Make(L"sidebar", document.get(), sideBar);
    // Two errors, then five, then one, so the least size is checked both when the list grows and
    // when it shrinks.
    for (uint32_t e1 : {0x3u, 0x1Fu, 0x1u}) {
        SetWords(0, 0, e1, 0);
        sideBar->laidOutHeights.clear();
        Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
        ASSERT_TRUE(zktest::PumpUntil([&] { return !sideBar->laidOutHeights.empty(); })) << e1;
        // The item is the one child this test gives the side bar. A layout run before the item
        // updated its least size would have recorded the old height here.
        EXPECT_EQ(sideBar->laidOutHeights.back(), item->GetMinSize().y) << e1;
        EXPECT_GE(item->GetMinSize().y, item->GetSizer()->GetMinSize().y) << e1;
    }
}

TEST_F(ErrorListItem, SideBarForwardsDoubleClicksToItsParent)
{
    auto* sideBar = new SideBarPanel(frame);
    SetWords(0, 0, 0x1, 0);
    ControlItemError* item = Make(L"sidebar", document.get(), sideBar);
    // Uneven, nonzero offsets make a forgotten or swapped coordinate show up in the result.
    item->Move(7, 11);
    wxPoint received(-1, -1);
    sideBar->Bind(wxEVT_LEFT_DCLICK, [&](wxMouseEvent& event) { received = event.GetPosition(); });
    // Mouse events do not travel up to parent windows by themselves as command events do, so the
    // side bar receives this one only if the item forwards it.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(wxPoint(2, 3));
    click.SetEventObject(item->GetCountText());
    item->GetCountText()->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(zktest::PumpUntil([&] { return received != wxPoint(-1, -1); }));
    // The point is shifted twice, from the text to the item and from the item to the side bar: (2,
    // 3) ends up at the text's position plus (9, 14).
    EXPECT_EQ(received, wxPoint(2, 3) + item->GetCountText()->GetPosition() + wxPoint(7, 11));
}

} // namespace
