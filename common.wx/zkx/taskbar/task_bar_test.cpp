/*
 * Drives a real task bar in a shown frame and checks what its owner sees: handles, sizes, click
 * areas, drawn pixels and menu commands. Each test builds its own fixture, adds groups by handle,
 * opens them and reads back the state. Commands travel from the bar up to the owner panel, whose
 * handler stores their ids until a drain pumps events and empties the list. Click areas exist only
 * once a group has been opened, so the tests that click on entries expand first. Input comes
 * either from simulated mouse moves and clicks or from events handed straight to a group's
 * handler.
 */
#include "zkx/taskbar/task_bar.h"

#include "support/gui_driver.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/controls/gradient_button.h"
#include "zkx/taskbar/task_bar_item_group.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <vector>

namespace zkx {
namespace {

// The side counts in the expected sizes below: the default of 16 gives a picture cell of 16 + 2 *
// 5 = 26 pixels.
wxBitmap Square(const wxColour& colour, int side = 16)
{
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// A task bar in a panel that records the menu commands reaching it.
struct TaskBarFixture {
    // The three windows are initialised in the order they are declared, and each is the parent of
    // the next, so this order must stay.
    wxFrame* frame = test::ShowFrame(wxSize(300, 500));
    wxPanel* owner = new wxPanel(frame);
    TaskBar* bar = new TaskBar(owner);
    std::vector<int> commands;

    TaskBarFixture()
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        // Proportion 0 with wxEXPAND gives the bar the panel's full width but only the height it
        // asks for, so it grows and shrinks with its groups.
        column->Add(bar, 0, wxEXPAND);
        owner->SetSizer(column);
        owner->SetSize(frame->GetClientSize());
        // Command events climb from a window to its parents, so binding on the panel catches what
        // the bar receives and doesn't consume. The handler keeps a pointer to this fixture, which
        // therefore must not be copied or moved.
        owner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    }
    // The panel and the bar are children of the frame and go with it, so they need no deletion of
    // their own.
    ~TaskBarFixture() { frame->Destroy(); }

    // Null when the handle is unknown or its item is no group. Header() goes on to use the result
    // unchecked, so it needs the handle of an existing group.
    TaskBarItemGroup* Group(std::int32_t handle) const { return dynamic_cast<TaskBarItemGroup*>(bar->FindItem(handle)); }
    wxWindow* Header(std::int32_t handle) const { return Group(handle)->FindWindow(wxGradientButton::kId); }
    // Lets queued commands arrive; answers them and forgets them.
    std::vector<int> Drain()
    {
        // The fixed wait also serves the checks that nothing was sent: a command still queued gets
        // its chance to arrive before the list is judged empty.
        zktest::Pump(std::chrono::milliseconds(100));
        return std::exchange(commands, {});
    }
};

// wxUIActionSimulator works in screen coordinates, while click areas are in the group's client
// coordinates.
wxPoint ScreenPoint(wxWindow* window, const wxPoint& point)
{
    return window->ClientToScreen(point);
}

// The middle of an entry's row, in the group's client coordinates.
wxPoint MiddleOfEntry(const TaskBarItemGroup& group, int index)
{
    // The group must have been opened before, otherwise the area is empty and its middle lies in
    // no entry.
    const wxRect area = group.GetEntryClickArea(index);
    return area.GetPosition() + wxSize(area.width / 2, area.height / 2);
}

// The pause lets the window handle the move before the button goes down at that place. The click
// itself is only queued here, so callers pump or drain afterwards.
void ClickAt(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    zktest::Pump(std::chrono::milliseconds(30));
    sim.MouseClick();
}

// Handles start at 1, which leaves 0 free to mean failure, no match and the end of an iteration.
TEST(TaskBar, ItemsAreNumberedInAddingOrderAndOnlyGroupsAreMade)
{
    TaskBarFixture f;
    EXPECT_EQ(f.bar->GetClassInfo()->GetClassName(), wxString("zkx::TaskBar"));
    EXPECT_EQ(f.bar->GetName(), "TaskBar");
    EXPECT_TRUE(f.bar->HasFlag(wxSUNKEN_BORDER));
    EXPECT_EQ(f.bar->AddItem(7050, "group", "Cockpit"), 1);
    EXPECT_EQ(f.bar->AddItem(7051, "list", "Parameter"), 0) << "list is no type";
    // The type is compared with its case, so "Group" is refused as "list" is. Neither refusal uses
    // up a number: the next valid call still gets 2.
    EXPECT_EQ(f.bar->AddItem(7051, "Group", "Parameter"), 0);
    EXPECT_EQ(f.bar->AddItem(7051, "group", "Parameter"), 2);
    EXPECT_EQ(f.bar->GetChildren().GetCount(), 2u);

    TaskBarItemGroup* group = f.Group(2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetClassInfo()->GetClassName(), wxString("TaskBarItemGroup"));
    EXPECT_EQ(group->GetClassInfo()->GetBaseClassName1(), wxString("TaskBarItem"));
    EXPECT_EQ(group->GetId(), 7051);
    EXPECT_EQ(group->GetName(), "Parameter");
    EXPECT_EQ(f.bar->FindItemByName("Parameter"), 2);
    EXPECT_EQ(f.bar->FindItemByName("Error"), 0);
    // The cookie holds the place of the iteration between calls, so the same variable has to be
    // passed from the first call to the last.
    std::size_t cookie = 0;
    EXPECT_EQ(f.bar->GetFirstItem(cookie), 1);
    EXPECT_EQ(f.bar->GetNextItem(cookie), 2);
    EXPECT_EQ(f.bar->GetNextItem(cookie), 0);
}

// The colours are compared as exact values on the button, then one of them is looked for on the
// screen to prove that the header is really painted with it.
TEST(TaskBar, HeaderCarriesLabelAndColours)
{
    TaskBarFixture f;
    const std::int32_t handle = f.bar->AddItem(7056, "group", "Actual Values");
    auto* header = dynamic_cast<wxGradientButton*>(f.Header(handle));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetLabel(), "Actual Values");
    EXPECT_EQ(header->normalTopStart_, wxColour(248, 248, 248));
    EXPECT_EQ(header->normalTopEnd_, wxColour(222, 225, 228));
    EXPECT_EQ(header->normalBottomStart_, wxColour(199, 203, 209));
    EXPECT_EQ(header->normalBottomEnd_, wxColour(220, 223, 226));
    EXPECT_EQ(header->pressedTop_, wxColour(200, 200, 200));
    EXPECT_EQ(header->pressedBottom_, wxColour(200, 200, 200));
    EXPECT_EQ(header->GetForegroundColour(), wxColour(55, 60, 67));
    EXPECT_EQ(header->GetBackgroundColour(), wxColour(200, 200, 200));
    f.Group(handle)->SetLabel("Istwerte");
    EXPECT_EQ(header->GetLabel(), "Istwerte");
    // A point near the top left keeps clear of the label. The tolerance of 20 leaves room for the
    // gradient, which has already moved a little from its start colour there.
    EXPECT_TRUE(test::WaitForPixel(header, 3, 1, wxColour(248, 248, 248), 20)) << "top of the header's face";
}

// Opening and closing both send the command with the group's own id, so a switch from one group to
// another shows as two commands whose order matters.
TEST(TaskBar, ExpandingNeighbourClosesOpenGroupFirst)
{
    TaskBarFixture f;
    const std::int32_t cockpit = f.bar->AddItem(7050, "group", "Cockpit");
    const std::int32_t error = f.bar->AddItem(7057, "group", "Error");
    f.Group(cockpit)->AddEntry(7061, "Entry", Square(*wxRED));
    ASSERT_TRUE(test::WaitShown(f.Header(error)));

    ASSERT_TRUE(zktest::Click(f.Header(cockpit)));
    // Waiting for the count ends as soon as the expected command is there. The drain after it
    // pumps on, so a surplus command would still turn up and break the comparison.
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.commands.size() == 1; }));
    EXPECT_EQ(f.Drain(), std::vector<int>{7050});
    EXPECT_EQ(f.bar->GetExpandedItem(), cockpit);

    ASSERT_TRUE(zktest::Click(f.Header(error)));
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.commands.size() == 2; }));
    EXPECT_EQ(f.Drain(), (std::vector<int>{7050, 7057})) << "collapsed group first, then the opened one";
    EXPECT_EQ(f.bar->GetExpandedItem(), error);
    EXPECT_FALSE(f.Group(cockpit)->IsExpanded());
    EXPECT_EQ(f.Group(cockpit)->GetSize().y, f.Header(cockpit)->GetSize().y) << "its entries gone with it";

    ASSERT_TRUE(zktest::Click(f.Header(error)));
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.commands.size() == 1; }));
    EXPECT_EQ(f.Drain(), std::vector<int>{7057}) << "its own header closes the group";
    EXPECT_EQ(f.bar->GetExpandedItem(), 0);
}

TEST(TaskBar, UnknownHandlesAndClosedGroupsChangeNothing)
{
    TaskBarFixture f;
    const std::int32_t cockpit = f.bar->AddItem(7050, "group", "Cockpit");
    const std::int32_t scope = f.bar->AddItem(7059, "group", "Oscilloscope");
    EXPECT_FALSE(f.bar->ExpandItem(0));
    // Two groups have the handles 1 and 2, so 3 is the first number past the end.
    EXPECT_FALSE(f.bar->ExpandItem(3));
    EXPECT_TRUE(f.Drain().empty());

    ASSERT_TRUE(f.bar->ExpandItem(cockpit));
    // Drops the 7050 sent by opening the group, so that the later checks see only what the calls
    // after it send.
    f.Drain();
    // Closing a group that is not open leaves the open one known, so the
    // next opening still closes it.
    f.bar->CollapseItem(scope);
    f.bar->CollapseItem(99);
    EXPECT_EQ(f.bar->GetExpandedItem(), cockpit);
    EXPECT_TRUE(f.Drain().empty());
    ASSERT_TRUE(f.bar->ExpandItem(scope));
    EXPECT_FALSE(f.Group(cockpit)->IsExpanded());
    // Both ids in this order show that the bar still knew the open group and closed it before
    // opening the other.
    EXPECT_EQ(f.Drain(), (std::vector<int>{7050, 7059}));
}

TEST(TaskBarItemGroup, EntriesOfClosedGroupStayHiddenUntilItOpens)
{
    TaskBarFixture f;
    const std::int32_t handle = f.bar->AddItem(7051, "group", "Parameter");
    TaskBarItemGroup* group = f.Group(handle);
    ASSERT_TRUE(test::WaitShown(group));
    // Taken before the entries are added, as the base for the growth expected after opening.
    const int closedHeight = group->GetSize().y;
    EXPECT_EQ(group->AddEntry(7061, "All parameters", Square(*wxGREEN)), 7061);
    group->AddEntry(7062, "01 : Motor", Square(*wxBLUE));
    zktest::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(group->GetEntryCount(), 2);
    EXPECT_EQ(group->GetSize().y, f.Header(handle)->GetSize().y) << "a closed group takes its header's room only";
    EXPECT_EQ(group->GetEntryText(1), "01 : Motor");
    EXPECT_TRUE(group->GetEntryClickArea(0).IsEmpty());
    EXPECT_EQ(group->GetChildren().GetCount(), 1u) << "the header is the only window; entries are drawn";

    ASSERT_TRUE(f.bar->ExpandItem(handle));
    // Two rows hold a picture of 16 pixels each, so the group must grow by more than 32 even
    // before margins are counted.
    EXPECT_TRUE(zktest::PumpUntil([&] { return group->GetSize().y > closedHeight + 2 * 16; }));

    // Rows follow each other below the header; a row is the picture's and
    // the text's cells, each 5 pixels around what it holds.
    const wxSize motor = GetTextSize(group, "01 : Motor");
    const wxSize all = GetTextSize(group, "All parameters");
    // The taller of picture and text sets the height: with a text 14 pixels high it is max(16, 14)
    // + 10 = 26.
    const int rowHeight = std::max(16, motor.y) + 2 * 5;
    // Both rows are as wide as the longest text needs, since the entries share their columns: 26
    // for the picture cell, then the widest text and its 10 pixels of margin.
    const int rowWidth = 16 + 2 * 5 + std::max(motor.x, all.x) + 2 * 5;
    EXPECT_EQ(group->GetEntryClickArea(0), wxRect(0, f.Header(handle)->GetSize().y, rowWidth, rowHeight));
    // GetBottom() is the last pixel row inside a wxRect, so the next entry starts one below it,
    // with no gap and no overlap.
    EXPECT_EQ(group->GetEntryClickArea(1), wxRect(0, group->GetEntryClickArea(0).GetBottom() + 1, rowWidth, rowHeight));
    const wxPoint picture = group->GetEntryClickArea(1).GetTopLeft() + wxPoint(5, 5);
    EXPECT_TRUE(test::WaitForPixel(group, picture.x, picture.y, *wxBLUE)) << "the picture at the top left of its cell";
    // The far corner of the 16-pixel picture is at offset 15. Together with the first corner it
    // shows that the picture is drawn whole and unscaled.
    EXPECT_TRUE(test::WaitForPixel(group, picture.x + 15, picture.y + 15, *wxBLUE));
    // The text starts 5 pixels into its cell; its letters cross the middle of the row.
    const wxRect row = group->GetEntryClickArea(1);
    bool textDrawn = false;
    // The text begins at 16 + 3 * 5 = 31: the picture with its two margins, then the left margin
    // of the text cell. The scan stops at the first pixel that differs clearly from the
    // background.
    for (int x = row.x + 16 + 3 * 5; x < row.x + 16 + 3 * 5 + motor.x && !textDrawn; ++x)
        textDrawn = !test::Near(test::ReadPixel(group, x, row.y + row.height / 2), group->GetBackgroundColour(), 40);
    EXPECT_TRUE(textDrawn) << "the text beside the picture";

    group->AddEntry(7063, "02 : Ramps", Square(*wxRED));
    EXPECT_FALSE(group->GetEntryClickArea(2).IsEmpty()) << "an open group lays a new entry out at once";
    // The middle of the new picture: 5 pixels of margin and half of its 16.
    const wxPoint added = group->GetEntryClickArea(2).GetTopLeft() + wxPoint(5 + 8, 5 + 8);
    EXPECT_TRUE(test::WaitForPixel(group, added.x, added.y, *wxRED)) << "and draws it";
}

TEST(TaskBarItemGroup, RemovingAndChangingEntries)
{
    TaskBarFixture f;
    TaskBarItemGroup* group = f.Group(f.bar->AddItem(7051, "group", "Parameter"));
    for (int i = 0; i < 3; ++i)
        group->AddEntry(7061 + i, wxString::Format("group %d", i), Square(*wxRED));
    // With three entries the valid indexes are 0 to 2, so these calls try the first value on
    // either side.
    EXPECT_FALSE(group->RemoveEntry(-1));
    EXPECT_FALSE(group->RemoveEntry(3));
    EXPECT_EQ(group->GetEntryCount(), 3);

    group->SetEntryText(1, "renamed");
    // Setters take an index outside the list without any effect, unlike RemoveEntry, which reports
    // it by returning false.
    group->SetEntryText(3, "ignored");
    group->SetEntryText(-1, "ignored");
    group->SetEntryBitmap(2, Square(*wxBLUE, 24));
    group->SetEntryBitmap(7, Square(*wxBLUE, 24));
    EXPECT_EQ(group->GetEntryText(1), "renamed");
    EXPECT_EQ(group->GetEntryBitmap(2).GetWidth(), 24);
    EXPECT_EQ(group->GetEntryText(3), "");

    EXPECT_TRUE(group->RemoveEntry(0));
    EXPECT_EQ(group->GetEntryCount(), 2);
    // Removing an entry moves those behind it down by one: "renamed" goes from 1 to 0, and 7063
    // with its 24-pixel picture from 2 to 1.
    EXPECT_EQ(group->GetEntryText(0), "renamed");
    EXPECT_FALSE(group->HasEntry(7061));
    EXPECT_TRUE(group->HasEntry(7063));
    EXPECT_TRUE(group->GetEntryClickArea(0).IsEmpty()) << "still closed";

    // A longer text or a larger picture widens and heightens the open rows.
    ASSERT_TRUE(f.bar->ExpandItem(group->GetItemHandle()));
    // Index 1 is now the entry 7063. The areas are read right after the call to open the group,
    // with no pumping, so they have to be up to date when ExpandItem returns.
    const wxRect before = group->GetEntryClickArea(1);
    group->SetEntryText(1, "a much longer text than before");
    EXPECT_GT(group->GetEntryClickArea(1).width, before.width);
    group->SetEntryBitmap(1, Square(*wxBLUE, 40));
    // The 40-pixel picture is taller than the line of text and alone decides the height, 50 with
    // its margins.
    EXPECT_EQ(group->GetEntryClickArea(1).height, 40 + 2 * 5);
}

// Entries changed together in an open group are laid out once at the end,
// to the same size and click areas as entries changed one by one.
TEST(TaskBarItemGroup, EntriesChangedTogetherEndWhereSingleChangesEnd)
{
    TaskBarFixture f;
    TaskBarItemGroup* single = f.Group(f.bar->AddItem(7051, "group", "One by one"));
    TaskBarItemGroup* together = f.Group(f.bar->AddItem(7052, "group", "Together"));
    // Filled while open, at the top of the bar's column.
    auto fillOpen = [&f](TaskBarItemGroup* group, bool batch) {
        // Closes the group filled before, so that its entries don't push the next one down. At the
        // first call nothing is open and the handle is 0.
        f.bar->CollapseItem(f.bar->GetExpandedItem());
        f.bar->ExpandItem(group->GetItemHandle());
        if (batch)
            group->BeginEntryChanges();
        for (int i = 0; i < 4; ++i)
            group->AddEntry(7061 + i, wxString::Format("group %d", i), Square(*wxRED));
        // Removing from the middle within the same batch checks that additions and removals add
        // up: of four entries, the ids 7061, 7063 and 7064 stay.
        group->RemoveEntry(1);
        if (batch)
            group->EndEntryChanges();
        f.Drain();
        std::vector<wxRect> areas;
        for (int i = 0; i < group->GetEntryCount(); ++i)
            areas.push_back(group->GetEntryClickArea(i));
        // The areas are relative to the group, so two groups at different places in the bar can be
        // compared directly.
        return std::pair{group->GetMinSize(), areas};
    };
    // The group filled step by step sets the standard. Both get the same texts and pictures, so
    // any difference comes from the batching.
    const auto expected = fillOpen(single, false);
    EXPECT_EQ(expected.second.size(), 3u);
    EXPECT_EQ(fillOpen(together, true), expected);
}

// Clicks on entries reach the group through the click areas, as pictures
// and texts get no mouse events of their own here.
TEST(TaskBarItemGroup, EntryClickNeedsPressAndReleaseOnTheSameEntry)
{
    TaskBarFixture f;
    const std::int32_t handle = f.bar->AddItem(7051, "group", "Parameter");
    TaskBarItemGroup* group = f.Group(handle);
    group->AddEntry(7061, "All parameters", Square(*wxGREEN));
    group->AddEntry(7062, "01 : Motor", Square(*wxBLUE));
    ASSERT_TRUE(f.bar->ExpandItem(handle));
    ASSERT_TRUE(test::WaitShown(group));
    // Opening has sent the group's own 7051. It is dropped here so that the checks see entry
    // commands only.
    f.Drain();

    auto middleOf = [&](int index) { return ScreenPoint(group, MiddleOfEntry(*group, index)); };
    ClickAt(middleOf(1));
    ASSERT_TRUE(zktest::PumpUntil([&] { return !f.commands.empty(); }));
    EXPECT_EQ(f.Drain(), std::vector<int>{7062});

    wxUIActionSimulator sim;
    sim.MouseMove(middleOf(0));
    sim.MouseDown();
    // The pauses let the group handle press, move and release as separate events, in this order.
    zktest::Pump(std::chrono::milliseconds(30));
    sim.MouseMove(middleOf(1));
    zktest::Pump(std::chrono::milliseconds(30));
    sim.MouseUp();
    EXPECT_TRUE(f.Drain().empty()) << "pressed on one entry, released on another";

    sim.MouseMove(middleOf(0));
    sim.MouseDown();
    zktest::Pump(std::chrono::milliseconds(30));
    // The panel's lower right corner is well below the bar, so the pointer truly leaves the group.
    // Coming back to the pressed entry must not revive the press.
    sim.MouseMove(ScreenPoint(f.owner, wxPoint(f.owner->GetClientSize().x - 5, f.owner->GetClientSize().y - 5)));
    zktest::Pump(std::chrono::milliseconds(30));
    sim.MouseMove(middleOf(0));
    zktest::Pump(std::chrono::milliseconds(30));
    sim.MouseUp();
    EXPECT_TRUE(f.Drain().empty()) << "leaving the group between press and release";

    // Runs last, as the group stays disabled from here on.
    group->Disable();
    ClickAt(middleOf(0));
    EXPECT_TRUE(f.Drain().empty()) << "a disabled group sends nothing";
}

TEST(TaskBarItemGroup, TheWheelOverAnOpenGroupIsLeftToTheWindowAroundTheBar)
{
    TaskBarFixture f;
    const std::int32_t handle = f.bar->AddItem(7051, "group", "Parameter");
    TaskBarItemGroup* group = f.Group(handle);
    group->AddEntry(7061, "All parameters", Square(*wxGREEN));
    ASSERT_TRUE(f.bar->ExpandItem(handle));
    // The event is built by hand and processed at once, so its state can be read directly after
    // the call. The rotation of -120 at a delta of 120 is one notch downwards.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(MiddleOfEntry(*group, 0));
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    group->GetEventHandler()->ProcessEvent(wheel);
    // A handler that kept the event for itself would leave this flag unset, and the window around
    // the bar could not scroll.
    EXPECT_TRUE(wheel.GetSkipped());
}

// Presses and releases at points of the drawn entries: the same entry
// counts anywhere in its row, its 5-pixel margins included; the command is
// posted, not sent from the mouse handler.
TEST(TaskBarItemGroup, ReleaseOnThePressedEntrysRowPostsItsCommand)
{
    TaskBarFixture f;
    const std::int32_t handle = f.bar->AddItem(7051, "group", "Parameter");
    TaskBarItemGroup* group = f.Group(handle);
    group->AddEntry(7061, "All parameters", Square(*wxGREEN));
    group->AddEntry(7062, "01 : Motor", Square(*wxBLUE));
    ASSERT_TRUE(f.bar->ExpandItem(handle));
    f.Drain();

    // Calls the handlers directly, without the pointer or the event queue. Whatever is in the
    // command list right after it was therefore sent synchronously.
    auto send = [group](wxEventType type, const wxPoint& point) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetEventObject(group);
        group->GetEventHandler()->ProcessEvent(event);
    };
    const wxRect first = group->GetEntryClickArea(0);
    const wxRect second = group->GetEntryClickArea(1);
    // 13 pixels into the row in both directions: the margin of 5 and half of the 16-pixel picture.
    const wxPoint onPicture = first.GetTopLeft() + wxPoint(5 + 8, 5 + 8);
    struct Case {
        const char* what;
        wxPoint press;
        wxPoint release;
        std::vector<int> sent;
    };
    // Covers both sides of each edge: GetBottomRight() is the last pixel inside a row, while
    // GetRight() + 1 and GetBottom() + 1 are the first ones outside. An empty list means that
    // nothing may be sent.
    const Case cases[] = {
        {"picture to text of one entry", onPicture, MiddleOfEntry(*group, 0), {7061}},
        {"corners of one row", first.GetTopLeft(), first.GetBottomRight(), {7061}},
        {"second entry", MiddleOfEntry(*group, 1), second.GetBottomRight(), {7062}},
        {"one entry to the other", MiddleOfEntry(*group, 0), MiddleOfEntry(*group, 1), {}},
        {"header to an entry", wxPoint(5, 5), MiddleOfEntry(*group, 0), {}},
        {"right of the rows", wxPoint(first.GetRight() + 1, first.y + 2), wxPoint(first.GetRight() + 1, first.y + 2), {}},
        {"below the rows", wxPoint(2, second.GetBottom() + 1), wxPoint(2, second.GetBottom() + 1), {}},
    };
    // The cases share one group and run in order, so a press left over from one of them would show
    // up in a later one, such as the release after a press on the header.
    for (const Case& c : cases) {
        send(wxEVT_LEFT_DOWN, c.press);
        send(wxEVT_LEFT_UP, c.release);
        // Must come before the drain: nothing has been pumped yet, so a command found here could
        // only have been sent from within the handler.
        EXPECT_TRUE(f.commands.empty()) << c.what << ": posted, not sent from the mouse handler";
        EXPECT_EQ(f.Drain(), c.sent) << c.what;
    }

    send(wxEVT_LEFT_DOWN, MiddleOfEntry(*group, 0));
    f.bar->CollapseItem(handle);
    f.bar->ExpandItem(handle);
    // Removes the two 7051 commands of closing and opening, which would otherwise hide whether the
    // release sent something.
    f.Drain();
    send(wxEVT_LEFT_UP, MiddleOfEntry(*group, 0));
    EXPECT_TRUE(f.Drain().empty()) << "opening forgets the press, so a lone release sends nothing";
}

// The entries count towards the best size although neither group is opened here.
TEST(TaskBar, BestSizesSumGroupsAndTakeWidestEntry)
{
    TaskBarFixture f;
    const TaskBarItemGroup* first = f.Group(f.bar->AddItem(7050, "group", "Cockpit"));
    TaskBarItemGroup* second = f.Group(f.bar->AddItem(7051, "group", "Parameter"));
    const wxString longText = "A rather long parameter group name";
    second->AddEntry(7061, longText, Square(*wxRED, 20));
    second->AddEntry(7062, "x", Square(*wxRED, 30));

    const wxSize label = GetTextSize(second, "Parameter");
    const wxSize text = GetTextSize(second, longText);
    const wxSize x = GetTextSize(second, "x");
    // Width is the widest of the label and the entries, each entry being text, picture and 20
    // pixels of margins. Heights add up without margins: if no text is taller than 20, the entries
    // give 20 + 30 = 50 on top of the label.
    EXPECT_EQ(second->GetBestSize(),
              wxSize(std::max({label.x + 20, text.x + 20 + 20, x.x + 30 + 20}),
                     label.y + std::max(text.y, 20) + std::max(x.y, 30)));
    // The bar stacks its groups, so it takes the larger width and the sum of the heights.
    EXPECT_EQ(f.bar->GetBestSize(), wxSize(std::max(first->GetBestSize().x, second->GetBestSize().x),
                                           first->GetBestSize().y + second->GetBestSize().y));
}

// An open group pushes the groups below it down by its entries; with
// ZK_TASKBAR_SCREENSHOT set it writes a picture there for a person to look at.
TEST(TaskBar, OpenGroupShowsItsEntriesBetweenTheHeaders)
{
    TaskBarFixture f;
    f.owner->SetBackgroundColour(wxColour(199, 203, 209));
    for (const char* name : {"Cockpit", "Parameter", "Actual Values", "Error", "Oscilloscope"})
        f.bar->AddItem(7050, "group", name);
    TaskBarItemGroup* parameter = f.Group(2);
    const wxColour colours[] = {*wxGREEN, *wxBLUE, *wxRED, *wxCYAN};
    for (int i = 0; i < 4; ++i)
        parameter->AddEntry(7061 + i, wxString::Format("%2d : Group %d", i, i), Square(colours[i]));
    ASSERT_TRUE(f.bar->ExpandItem(2));
    ASSERT_TRUE(test::WaitShown(parameter));

    // Index 2 takes the third colour, red. The added 8 pixels lead to the middle of its picture.
    const wxPoint picture = parameter->GetEntryClickArea(2).GetTopLeft() + wxPoint(5, 5);
    EXPECT_TRUE(test::WaitForPixel(parameter, picture.x + 8, picture.y + 8, *wxRED)) << "third entry's picture";
    const wxWindow* below = f.Group(3);
    const wxRect last = parameter->GetEntryClickArea(3);
    // The click area counts from the group's own top, so the group's position is added to compare
    // it with its neighbour's, which is relative to the bar.
    EXPECT_GE(below->GetPosition().y, parameter->GetPosition().y + last.GetBottom());
    if (const char* shot = std::getenv("ZK_TASKBAR_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }
}

} // namespace
} // namespace zkx
