// The task bar panel on a fake drive: the commands its groups and entries
// send to the outermost window, the Parameter group's entries, the pictures
// and the docked control panel.

#include "app/panes/task_bar_panel.h"

#include "app/panes/pane_test_support.h"
#include "model/document_notification_ids.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/taskbar/task_bar.h"
#include "zkx/taskbar/task_bar_item_group.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace id = app::task_bar_id;
using panes_test::Family;

constexpr zkx::NativeID kFirstParameter = 0x20010;
constexpr zkx::NativeID kControlValue = 0xD0001;

class TaskBarPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        document_ = panes_test::MakeDocument(Family::kDravik, L"serial.ziv:COM3");
        SetFilterGroups({1, 2, 7});
        // A control value offers the Control group.
        panes_test::SetParameter(*document_, kControlValue, L"Control word", 0, 0, L"");
        host_.Get()->Bind(zkxEVT_COMMAND, [this](zkxCommandEvent& event) { commands_.push_back(event.GetString()); });
    }
    void TearDown() override
    {
        if (panel_ != nullptr)
            panel_->ReleaseDocument();
    }

    // One parameter per filter group; the groups replace those set before.
    void SetFilterGroups(const std::vector<int>& groups)
    {
        zkx::InverterParameterObjectVector& parameters = *document_->Core().GetParameters();
        for (zkx::NativeID parameter = kFirstParameter; parameters.Contains(parameter); ++parameter)
            parameters.Remove(parameter);
        zkx::NativeID parameter = kFirstParameter;
        for (const int group : groups)
            parameters.CreateAndSet(parameter++, L"filter_group", zk::VariantValue(group),
                                    zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    TaskBarPanel& MakePanel()
    {
        panel_ = new TaskBarPanel(document_.get(), host_.Get());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel_, 1, wxEXPAND);
        host_.Get()->SetSizer(sizer);
        host_.Get()->Show();
        host_.Get()->Layout();
        zktest::PumpUntil([&] { return panel_->IsShownOnScreen(); });
        return *panel_;
    }
    zkx::TaskBarItemGroup& Group(int groupId)
    {
        return *dynamic_cast<zkx::TaskBarItemGroup*>(
            panel_->GetTaskBar()->FindItem(panel_->GetGroupHandle(groupId)));
    }
    // What the panel sent, once the posted events arrived.
    std::vector<wxString> Sent()
    {
        zktest::Pump(std::chrono::milliseconds(50));
        return std::exchange(commands_, {});
    }
    void Notify(zkx::NativeID notification)
    {
        wxCommandEvent event(wxEVT_COMMAND_ENTER, id::kDocumentEvent);
        event.SetInt(static_cast<int>(notification));
        panel_->GetEventHandler()->ProcessEvent(event);
    }
    std::vector<std::int32_t> Keys() const { return panel_->GetParameterGroupKeys(); }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    panes_test::HostFrame host_;
    std::unique_ptr<InverterDocument> document_;
    TaskBarPanel* panel_ = nullptr;
    std::vector<wxString> commands_;
};

TEST_F(TaskBarPanelTest, IsTheNamedScrolledPanelWithTheGroupsOfTheDocument)
{
    TaskBarPanel& panel = MakePanel();
    EXPECT_EQ(panel.GetClassInfo()->GetClassName(), wxString("TaskBarPanel"));
    EXPECT_EQ(panel.GetBackgroundColour(), wxColour(199, 203, 209));
    int xRate = -1;
    int yRate = -1;
    panel.GetScrollPixelsPerUnit(&xRate, &yRate);
    EXPECT_EQ(xRate, 0);
    EXPECT_EQ(yRate, 20);
    // A drive port with the cockpit layout beside the program, level 2:
    // Cockpit, Parameter and Control, not the developer's groups.
    EXPECT_NE(panel.GetGroupHandle(id::kCockpit), 0);
    EXPECT_NE(panel.GetGroupHandle(id::kParameter), 0);
    EXPECT_NE(panel.GetGroupHandle(id::kControl), 0);
    EXPECT_EQ(panel.GetGroupHandle(id::kDeveloper), 0);
    EXPECT_EQ(Group(id::kParameter).GetLabel(), "Parameter");
}

TEST_F(TaskBarPanelTest, OpeningGroupsSendsTheirCommandsOnlyWhenTheOpenGroupChanges)
{
    TaskBarPanel& panel = MakePanel();
    zkx::TaskBar& bar = *panel.GetTaskBar();
    const std::int32_t control = panel.GetGroupHandle(id::kControl);
    const std::int32_t parameter = panel.GetGroupHandle(id::kParameter);

    bar.ExpandItem(control);
    EXPECT_EQ(Sent(), std::vector<wxString>{"controlpanel()"});
    // The neighbour closes the open group first; both reports arrive, one command goes.
    bar.ExpandItem(parameter);
    EXPECT_EQ(Sent(), std::vector<wxString>{"emptypanel()"});
    bar.ExpandItem(control);
    EXPECT_EQ(Sent(), std::vector<wxString>{"controlpanel()"});
    bar.CollapseItem(control);
    EXPECT_EQ(Sent(), std::vector<wxString>{"emptypanel()"});

    // Opened on the program's behalf: no command.
    panel.ExpandParameterGroup();
    EXPECT_EQ(bar.GetExpandedItem(), parameter);
    EXPECT_TRUE(Sent().empty());
    // A drive port offers the oscilloscope; the internal one needs level 4.
    EXPECT_TRUE(panel.ExpandScopeGroup(true));
    EXPECT_EQ(bar.GetExpandedItem(), panel.GetGroupHandle(id::kOscilloscope));
    EXPECT_FALSE(panel.ExpandInternalScopeGroup(true));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TaskBarPanelTest, EntriesFollowTheFilterGroupsAndSendTheirParameterPane)
{
    TaskBarPanel& panel = MakePanel();
    EXPECT_EQ(Keys(), (std::vector<std::int32_t>{-1, 1, 2, 7}));
    zkx::TaskBarItemGroup& group = Group(id::kParameter);
    EXPECT_TRUE(group.HasEntry(id::kFirstParameterEntry + 3));
    EXPECT_TRUE(group.GetEntryClickArea(1).IsEmpty()) << "entries of a closed group stay hidden";

    struct Case {
        int entryId;
        std::vector<wxString> sent;
    };
    const Case cases[] = {
        {id::kFirstParameterEntry, {"parameterpanel(-1)"}},
        {id::kFirstParameterEntry + 3, {"parameterpanel(7)"}},
        {id::kFirstParameterEntry + 4, {}},  // no key at that index
        {id::kLastParameterEntry, {}},
    };
    for (const Case& c : cases) {
        wxCommandEvent click(wxEVT_MENU, c.entryId);
        panel.GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(Sent(), c.sent) << c.entryId;
    }

    // Another parameter set: a changed key takes its own picture, an
    // unchanged one keeps the bitmap it had, surplus entries go.
    const wxBitmap kept = group.GetEntryBitmap(1);
    const wxBitmap replaced = group.GetEntryBitmap(2);
    SetFilterGroups({1, 13});
    Notify(zkx::document_notification::kNamesOrParameterSet);
    EXPECT_EQ(Keys(), (std::vector<std::int32_t>{-1, 1, 13}));
    EXPECT_EQ(group.GetEntryCount(), 3);
    EXPECT_TRUE(group.GetEntryBitmap(1).IsSameAs(kept));
    EXPECT_FALSE(group.GetEntryBitmap(2).IsSameAs(replaced));
    // Other notifications leave the entries.
    SetFilterGroups({1});
    Notify(zkx::document_notification::kScalingOrLimits);
    EXPECT_EQ(group.GetEntryCount(), 3);
}

TEST_F(TaskBarPanelTest, AnOpenGroupTallerThanTheBarScrollsToItsLastEntry)
{
    std::vector<int> groups;
    for (int group = 1; group <= 40; ++group)
        groups.push_back(group);
    SetFilterGroups(groups);
    host_.Get()->SetClientSize(wxSize(300, 400));
    TaskBarPanel& panel = MakePanel();
    zkx::TaskBarItemGroup& parameter = Group(id::kParameter);
    // Opened by the program, as for a parameter pane, and by a click.
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick);
        if (byClick) {
            // The header's click opens the group, which then tells the bar.
            const std::int32_t handle = panel.GetGroupHandle(id::kParameter);
            panel.GetTaskBar()->CollapseItem(handle);
            panel.GetTaskBar()->ExpandItem(handle);
            wxCommandEvent opened(wxEVT_MENU, id::kParameter);
            panel.GetEventHandler()->ProcessEvent(opened);
        } else {
            panel.ExpandParameterGroup();
        }
        zktest::Pump(std::chrono::milliseconds(50));
        ASSERT_TRUE(parameter.IsExpanded());
        EXPECT_GT(panel.GetVirtualSize().y, panel.GetClientSize().y);
        panel.Scroll(0, panel.GetVirtualSize().y);
        zktest::Pump(std::chrono::milliseconds(50));
        const wxRect last = parameter.GetEntryClickArea(parameter.GetEntryCount() - 1);
        ASSERT_FALSE(last.IsEmpty());
        const wxPoint bottom = panel.ScreenToClient(parameter.ClientToScreen(last.GetBottomLeft()));
        EXPECT_LE(bottom.y, panel.GetClientSize().y) << "the last entry is reached";
    }
}

TEST_F(TaskBarPanelTest, OneHundredAndOneEntriesAtMostAndTheNextKeyReportedOnce)
{
    std::vector<int> groups;
    for (int group = 1; group <= 101; ++group)
        groups.push_back(group);
    SetFilterGroups(groups);
    MakePanel();
    zkx::TaskBarItemGroup& group = Group(id::kParameter);
    // -1 and 100 groups fill the ids; group 101 is the 102nd row.
    EXPECT_EQ(group.GetEntryCount(), id::kMaxParameterEntries);
    EXPECT_TRUE(group.HasEntry(id::kLastParameterEntry));
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"E1201 Parameter group 101 too high!");

    // Every notification refills the entries; the same key is not shown again.
    Notify(zkx::document_notification::kCompareValuesOrDataSet);
    EXPECT_EQ(services_.messageBoxes.size(), 1u);
}

TEST_F(TaskBarPanelTest, PicturesAreReportedByCauseAndFallBackToTheDefault)
{
    TaskBarPanel& panel = MakePanel();
    services_.loggedErrors.clear();
    EXPECT_TRUE(panel.LoadTaskImage("parameter.png", true).IsOk());
    EXPECT_FALSE(panel.LoadTaskImage("no-such-picture.png", false).IsOk());
    EXPECT_TRUE(services_.loggedErrors.empty()) << "a missing picture is reported only when asked";
    EXPECT_FALSE(panel.LoadTaskImage("no-such-picture.png", true).IsOk());
    EXPECT_FALSE(panel.LoadTaskImage("no-such-picture.png", true).IsOk());
    // A file that is no picture is reported whatever the flag says.
    EXPECT_FALSE(panel.LoadTaskImage("brand.csv", false).IsOk());
    ASSERT_EQ(services_.loggedErrors.size(), 2u) << "each fault once per file";
    EXPECT_TRUE(services_.loggedErrors[0].starts_with(L"E1101 Tool 'no-such-picture' ("));
    EXPECT_TRUE(services_.loggedErrors[1].starts_with(L"E1102 Tool 'brand' ("));
    EXPECT_TRUE(services_.messageBoxes.empty());

    // Group 99 has no picture of its own: its entry shows the default one.
    SetFilterGroups({99});
    Notify(zkx::document_notification::kNamesOrParameterSet);
    const wxBitmap fallback = Group(id::kParameter).GetEntryBitmap(1);
    EXPECT_TRUE(fallback.IsOk());
    EXPECT_TRUE(fallback.IsSameAs(Group(id::kParameter).GetEntryBitmap(0)));
}

TEST_F(TaskBarPanelTest, OneControlPanelDocksBelowTheGroupsUntilItIsRemoved)
{
    TaskBarPanel& panel = MakePanel();
    const wxSize before = panel.GetBestSize();
    auto* control = new wxPanel(&panel, wxID_ANY, wxDefaultPosition, wxSize(300, 120));
    ASSERT_TRUE(panel.SetControlPanel(control));
    EXPECT_EQ(panel.GetSizer()->GetItem(1)->GetWindow(), control);
    auto* second = new wxPanel(&panel);
    EXPECT_FALSE(panel.SetControlPanel(second));
    second->Destroy();
    const wxSize with = panel.GetBestSize();
    EXPECT_GE(with.GetWidth(), 300);
    EXPECT_GE(with.GetHeight(), before.GetHeight() + 120);

    wxWeakRef<wxWindow> watched(control);
    EXPECT_TRUE(panel.RemoveControlPanel(true));
    EXPECT_EQ(panel.GetControlPanel(), nullptr);
    EXPECT_FALSE(panel.RemoveControlPanel(true));
    zktest::PumpUntil([&] { return !watched; });
    EXPECT_FALSE(watched);
}

} // namespace
