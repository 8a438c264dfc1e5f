/*
 * Runs the real dialog under a parent frame against recording services, so a test can check both
 * the level in force and the list of levels stored. Each test builds its dialog on the stack, acts
 * on it from a callback while it is modal, and then compares the return code and the services. The
 * fixture starts from level 4, which differs from the level of row 0 that the tests choose, so an
 * unwanted store would show.
 */
#include "app/access_level_dialog.h"

#include "support/gui_driver.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using zktest::Click;

// The services are declared before the installation that refers to them, so they are constructed
// first and destroyed last.
class AccessLevelDialogTest : public testing::Test {
protected:
    AccessLevelDialogTest() : installation_(services_)
    {
        services_.SetAccessLevel(4);
        // Setting the starting level may be recorded too; clearing the list leaves only what the
        // dialog stores.
        services_.storedAccessLevels.clear();
        parent_ = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(100, 100), wxSize(600, 400));
        parent_->Show();
    }
    // Top-level windows are released with Destroy(), which lets wxWidgets delete them once pending
    // events are done. The dialogs are local to the test bodies and are gone by then.
    ~AccessLevelDialogTest() override { parent_->Destroy(); }

    // Gives null when no window has the id or it is not a combo box.
    wxComboBox* Levels(wxDialog& dialog) { return wxDynamicCast(dialog.FindWindow(6050), wxComboBox); }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_;
    wxFrame* parent_;
};

TEST_F(AccessLevelDialogTest, ListsTheChoosableLevelsWithTheCurrentOneSelected)
{
    AccessLevelDialog dialog(parent_, AccessLevelDialog::GetTitleText(), "AccessLevel");
    wxComboBox* levels = Levels(dialog);
    ASSERT_NE(levels, nullptr);
    std::vector<std::wstring> items;
    for (unsigned i = 0; i < levels->GetCount(); ++i)
        items.push_back(levels->GetString(i).ToStdWstring());
    EXPECT_EQ(items, (std::vector<std::wstring>{L"2 : User", L"3 : OEM", L"4 : Application", L"5 : Developer"}));
    // Level 4 less the lowest level 2 is row 2, "4 : Application".
    EXPECT_EQ(levels->GetSelection(), 2);
    EXPECT_EQ(dialog.GetTitle(), "Access Level");
    EXPECT_EQ(dialog.GetName(), "AccessLevel");
    EXPECT_TRUE(levels->HasFlag(wxCB_READONLY));

    // The callback has to end the dialog itself, or the modal loop would go on.
    const int end = zktest::ShowModalAndRun(dialog, [&] {
        const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder ? folder : std::getenv("HOME")) + "/access_level_dialog.png"));
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(end, wxID_CANCEL);
}

TEST_F(AccessLevelDialogTest, OkTakesTheChosenLevel)
{
    AccessLevelDialog dialog(parent_, "Access Level", "AccessLevel");
    const int end = zktest::ShowModalAndRun(dialog, [&] {
        // Selecting a row from code sends no event, so the level can change only through the click
        // on OK.
        Levels(dialog)->SetSelection(0);
        Click(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(end, wxID_OK);
    EXPECT_EQ(services_.GetAccessLevel(), 2);
    // Comparing the whole list also proves that the level is stored exactly once.
    EXPECT_EQ(services_.storedAccessLevels, std::vector<int>{2});
}

TEST_F(AccessLevelDialogTest, CancelCloseBoxAndExitCommandChangeNothing)
{
    const std::vector<std::pair<const char*, std::function<void(wxDialog&)>>> ways = {
        {"Cancel", [](wxDialog& dialog) { Click(dialog.FindWindow(wxID_CANCEL)); }},
        {"close box", [](wxDialog& dialog) { dialog.Close(); }},
        {"5006",
         [](wxDialog& dialog) {
             // The command is handed straight to the dialog's handler, as it has no menu to choose
             // it from.
             wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
             dialog.GetEventHandler()->ProcessEvent(exit);
         }},
    };
    // Every way gets a fresh dialog with row 0 chosen. Had it been taken, the level would be 2 and
    // the list would not be empty.
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        AccessLevelDialog dialog(parent_, "Access Level", "AccessLevel");
        const int result = zktest::ShowModalAndRun(dialog, [&] {
            Levels(dialog)->SetSelection(0);
            end(dialog);
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(services_.GetAccessLevel(), 4);
        EXPECT_TRUE(services_.storedAccessLevels.empty());
    }
}

} // namespace
