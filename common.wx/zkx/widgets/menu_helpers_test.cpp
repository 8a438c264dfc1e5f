/*
 * Runs the menu, tool bar and list width helpers against real toolkit objects in one frame. The
 * fixture gives each test a fresh File and Help menu and a settings store of its own. Menu
 * contents are compared as short strings, tool bars by their best width and column widths by what
 * the store and a second list return.
 */
#include "zkx/widgets/list_column_widths.h"
#include "zkx/widgets/menu_helpers.h"
#include "zkx/widgets/refresh_timer_ctrl.h"
#include "zkx/widgets/tool_widths.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zkx {
namespace {

constexpr int kOpen = 100;
constexpr int kSave = 101;
constexpr int kExtra = 150;
constexpr int kTool = 200;
constexpr int kRefresh = 8180;

class MenuHelpersTest : public testing::Test {
protected:
    MenuHelpersTest()
    {
        // Set hands back the store that was current before, which is then owned here and deleted.
        delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/menus.conf", "",
                                                  wxCONFIG_USE_LOCAL_FILE));
        frame_ = new wxFrame(nullptr, wxID_ANY, "menus");
        file_ = new wxMenu;
        file_->Append(kOpen, "&Open");
        file_->Append(kSave, "&Save");
        auto* menuBar = new wxMenuBar;
        menuBar->Append(file_, "&File");
        menuBar->Append(new wxMenu, "&Help");
        frame_->SetMenuBar(menuBar);
    }
    ~MenuHelpersTest() override
    {
        // Deleted at once, since Destroy would leave the frame to a later idle event. The menu
        // bar, its menus and the child controls go with it.
        delete frame_;
        delete wxConfigBase::Set(nullptr);
    }

    // The file menu as text: '-' a separator, else the item's id.
    std::string FileMenu() const
    {
        std::string text;
        for (const wxMenuItem* item : file_->GetMenuItems())
            text += item->IsSeparator() ? "-" : std::to_string(item->GetId()) + " ";
        return text;
    }

    wxFrame* frame_;
    wxMenu* file_;
};

TEST_F(MenuHelpersTest, EnableCommandReachesMenuItemsToolBarControlsAndTools)
{
    wxToolBar* toolBar = frame_->CreateToolBar();
    auto* refresh = new RefreshTimerCtrl(toolBar, kRefresh);
    toolBar->AddControl(refresh);
    toolBar->AddTool(kTool, "tool", wxBitmap(16, 16));
    toolBar->Realize();

    EnableCommand(frame_, kOpen, false);
    EXPECT_FALSE(file_->IsEnabled(kOpen));
    EnableCommand(frame_, kRefresh, false);
    // The id belongs to the whole control; the state of its check box shows that the control's own
    // Enable ran.
    EXPECT_FALSE(refresh->GetCheckBox()->IsEnabled());
    EXPECT_FALSE(refresh->IsRunning());
    EnableCommand(frame_, kTool, false);
    EXPECT_FALSE(toolBar->GetToolEnabled(kTool));
    // An id that nothing has is ignored, and the other commands stay as they are.
    EnableCommand(frame_, 4711, false);
    EXPECT_TRUE(file_->IsEnabled(kSave));

    EnableCommand(frame_, kRefresh, true);
    EXPECT_TRUE(refresh->GetCheckBox()->IsEnabled());
    EnableCommand(frame_, kOpen, true);
    EXPECT_TRUE(file_->IsEnabled(kOpen));
}

TEST_F(MenuHelpersTest, ToolsTakeTheWidthOfTheirOwnLabels)
{
    frame_->Show();
    // The best width of a text tool bar with these labels, fitted or as the
    // toolkit makes it.
    auto width = [&](const std::vector<wxString>& labels, bool fit, bool narrow = false, bool restore = false) {
        wxToolBar* toolBar = frame_->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
        // Ids count up from kTool, so each tool in the bar has its own.
        int id = kTool;
        for (const wxString& label : labels)
            toolBar->AddTool(id++, label, wxBitmap(24, 24));
        if (fit)
            FitToolsToTheirLabels(*toolBar);
        toolBar->Realize();
        // Narrowed once it has shown its labels, as a window narrowed later.
        if (narrow) {
            NarrowToolPadding(*toolBar);
            toolBar->Realize();
        }
        if (restore) {
            RestoreToolPadding(*toolBar);
            toolBar->Realize();
        }
        const int best = toolBar->GetBestSize().x;
        // The frame must let go of the bar before it is deleted, and must have none when the next
        // call creates one.
        frame_->SetToolBar(nullptr);
        delete toolBar;
        return best;
    };
    // What the bar itself adds around its tools, once.
    const int rim = 2 * width({"Open"}, true) - width({"Open", "Open"}, true);
    // With rim r and tools a and b, one tool measures r + a and two equal ones r + 2a, so 2(r + a)
    // - (r + 2a) leaves r. The two single bars hold the rim twice, so it is taken off once.
    EXPECT_EQ(width({"Open", "Connect"}, true), width({"Open"}, true) + width({"Connect"}, true) - rim)
        << "each tool as wide as it is alone";
    // Six labels, so narrowing has to save at least 4 * 6 = 24 pixels below.
    const std::vector<wxString> row{"Open", "Save", "Connect", "Write", "Read", "Control"};
    EXPECT_LT(width(row, true), width(row, false));
    // Narrowed, each tool gives up the padding beside its label.
    EXPECT_LE(width(row, true, true), width(row, true) - 4 * static_cast<int>(row.size()));
    EXPECT_EQ(width(row, true, true, true), width(row, true)) << "padding given back";
}

TEST_F(MenuHelpersTest, MenuItemsAreShownOnceAfterTheirAnchorAndHiddenWhereverTheyAre)
{
    wxMenuBar* menuBar = frame_->GetMenuBar();
    ShowMenuItemAfter(true, menuBar, kOpen, kExtra, "E&xtra", "extra help", true);
    // Open, separator, extra item, Save: an id is followed by a space, a separator is not.
    EXPECT_EQ(FileMenu(), "100 -150 101 ");
    EXPECT_EQ(menuBar->GetHelpString(kExtra), "extra help");
    ShowMenuItemAfter(true, menuBar, kOpen, kExtra, "E&xtra", "extra help", true);
    EXPECT_EQ(FileMenu(), "100 -150 101 ");
    // Hiding goes by the item's id alone, so label and help can be empty. The separator that came
    // with the item stays.
    ShowMenuItemAfter(false, menuBar, kOpen, kExtra, "", "", false);
    EXPECT_EQ(FileMenu(), "100 -101 ");
    ShowMenuItemAfter(false, menuBar, kOpen, kExtra, "", "", false);
    // The separator left behind still stands between two items.
    EXPECT_EQ(RemoveSurplusSeparators(menuBar, "File"), 0);

    // No menu holds 999, so there is no place to insert at.
    ShowMenuItemAfter(true, menuBar, 999, kExtra, "Extra", "", false);
    EXPECT_EQ(menuBar->FindItem(kExtra), nullptr);
    // The anchor is the last entry here, so inserting behind it appends, and the item kind is
    // passed on.
    ShowMenuItemAfter(true, menuBar, kSave, kExtra, "Extra", "", false, wxITEM_CHECK);
    EXPECT_EQ(FileMenu(), "100 -101 150 ");
    EXPECT_TRUE(menuBar->FindItem(kExtra)->IsCheckable());
}

TEST_F(MenuHelpersTest, SurplusSeparatorsGo)
{
    wxMenu menu;
    menu.AppendSeparator();
    menu.Append(1, "A");
    menu.AppendSeparator();
    menu.AppendSeparator();
    menu.Append(2, "B");
    menu.AppendSeparator();
    // Of six entries the leading separator, one of the doubled pair and the trailing one go, which
    // leaves A, a separator and B.
    EXPECT_EQ(RemoveSurplusSeparators(&menu), 3);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), 1);
    EXPECT_TRUE(menu.FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(menu.FindItemByPosition(2)->GetId(), 2);

    wxMenu separators;
    separators.AppendSeparator();
    separators.AppendSeparator();
    // With no item to divide, both go, not just one of the pair.
    EXPECT_EQ(RemoveSurplusSeparators(&separators), 2);
    EXPECT_EQ(separators.GetMenuItemCount(), 0u);
    EXPECT_EQ(RemoveSurplusSeparators(frame_->GetMenuBar(), "Nowhere"), 0);
}

TEST_F(MenuHelpersTest, WholeMenusAreInsertedNextToTheirAnchorAndDetachedForLater)
{
    wxMenuBar* menuBar = frame_->GetMenuBar();
    auto* parameter = new wxMenu;
    EXPECT_EQ(ShowMenuAfter(true, frame_, "File", parameter, "&Parameter"), parameter);
    // File is at 0, so the new menu takes 1 and Help moves to 2.
    EXPECT_EQ(menuBar->FindMenu("Parameter"), 1);
    EXPECT_EQ(ShowMenuAfter(true, frame_, "File", parameter, "&Parameter"), nullptr);
    EXPECT_EQ(menuBar->GetMenuCount(), 3u);

    auto* start = new wxMenu;
    EXPECT_EQ(ShowMenuBefore(true, frame_, "File", start, "&Start"), start);
    EXPECT_EQ(menuBar->FindMenu("Start"), 0);
    // May live on the stack only because it is refused: an inserted menu would be owned and
    // deleted by the menu bar.
    wxMenu other;
    EXPECT_EQ(ShowMenuBefore(true, frame_, "Nowhere", &other, "&Other"), nullptr);

    // The menu to hide is found by its title, so a null menu will do. The test owns the returned
    // one until it is inserted again below.
    EXPECT_EQ(ShowMenuAfter(false, frame_, "File", nullptr, "&Parameter"), parameter);
    EXPECT_EQ(menuBar->FindMenu("Parameter"), wxNOT_FOUND);
    EXPECT_EQ(ShowMenuAfter(false, frame_, "File", nullptr, "&Parameter"), nullptr);
    EXPECT_EQ(ShowMenuAfter(true, frame_, "Help", parameter, "&Parameter"), parameter);
    // Start, File and Help now stand at 0 to 2.
    EXPECT_EQ(menuBar->FindMenu("Parameter"), 3);
}

TEST_F(MenuHelpersTest, ColumnWidthsRoundTripUnderTheListsName)
{
    const auto makeList = [this](const wxString& name, int columns) {
        auto* list = new wxListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                                    wxDefaultValidator, name);
        for (int i = 0; i < columns; ++i)
            list->AppendColumn(wxString::Format("c%d", i), wxLIST_FORMAT_LEFT, 60);
        return list;
    };
    // The toolkit's default name does not tell lists apart, so the class name becomes the group.
    wxListCtrl* stored = makeList(wxListCtrlNameStr, 3);
    stored->SetColumnWidth(0, 50);
    stored->SetColumnWidth(1, 80);
    stored->SetColumnWidth(2, 120);
    SaveListColumnWidths(stored);
    wxConfigBase* settings = wxConfigBase::Get();
    EXPECT_EQ(settings->Read("/LastRun/List/wxListCtrl/Column1", -1L), 80);

    // One column more than was stored: the fourth finds no key and keeps the 60 it was made with.
    wxListCtrl* wider = makeList(wxListCtrlNameStr, 4);
    RestoreListColumnWidths(wider);
    EXPECT_EQ(wider->GetColumnWidth(0), 50);
    EXPECT_EQ(wider->GetColumnWidth(1), 80);
    EXPECT_EQ(wider->GetColumnWidth(2), 120);
    EXPECT_EQ(wider->GetColumnWidth(3), 60);

    // A width no int holds is none, not one cut to 32 bits (2^32 + 80).
    settings->Write("/LastRun/List/wxListCtrl/Column0", 4294967376L);
    wxListCtrl* edited = makeList(wxListCtrlNameStr, 1);
    RestoreListColumnWidths(edited);
    // 80 would mean the number was cut to 32 bits, 50 that the earlier entry was still read.
    EXPECT_EQ(edited->GetColumnWidth(0), 60);

    // A name of its own gives the list a group of its own.
    wxListCtrl* named = makeList("params", 1);
    named->SetColumnWidth(0, 33);
    SaveListColumnWidths(named);
    EXPECT_EQ(settings->Read("/LastRun/List/params/Column0", -1L), 33);
}

} // namespace
} // namespace zkx
