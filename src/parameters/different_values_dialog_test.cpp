/*
 * Tests the dialog alone and as the question asked before a motor file is written. The fixture
 * installs services, dialog runner and window makers around a document, and replaces the global
 * configuration for the length of each test. Dialogs opened by the document arrive in
 * ShownDialogs, which runs the action set by the test inside the modal loop and records the
 * result.
 */
#include "parameters/different_values_dialog.h"

#include "shell/dravik_document.h"
#include "shell/frame_dialogs.h"
#include "shell/window_makers.h"
#include "parameters/parameter_grid.h"
#include "parameters/parameter_windows.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// Shows the dialogs it is given and lets a test act on them.
class ShownDialogs : public FrameDialogs {
public:
    // Must be set before the document opens a dialog, as calling an empty std::function throws.
    std::function<void(wxDialog&)> action;
    std::vector<int> results;
    int RunModal(wxDialog& dialog) override
    {
        const int result = zktest::ShowModalAndRun(dialog, [&] { action(dialog); });
        results.push_back(result);
        return result;
    }
};

class DifferentValuesDialogTest : public testing::Test {
protected:
    DifferentValuesDialogTest()
    {
        // This configuration has no file behind it, so what a test stores stays in memory. Set
        // returns the previous object, which the caller has to delete.
        wxStringInputStream empty("");
        delete wxConfigBase::Set(new wxFileConfig(empty));
        AddParameterWindows(makers_);
    }
    ~DifferentValuesDialogTest() override
    {
        // Lets queued events run while the document and the installed services still exist;
        // members are destroyed only after this body.
        zktest::Pump(20ms);
        // Takes the test's configuration out and deletes it, so the next test starts without the
        // stored window size.
        delete wxConfigBase::Set(nullptr);
    }

    // Two motor parameters whose data sets differ and one whose agree.
    void PutMotorParameters()
    {
        zkx::InverterParameterObjectVector* vector = document_.Core().GetParameters();
        const struct {
            zkx::NativeID id;
            double value;
            double value2;
        } rows[] = {{0x20101, 1.0, 2.0}, {0x20102, 5.0, 5.0}, {0x20103, 3.0, 4.0}};
        for (const auto& row : rows) {
            // Label and filter group are the same for all three, so only value and value_2 tell
            // the rows apart.
            for (const auto& [key, value] : {std::pair<const wchar_t*, zk::VariantValue>{L"filter_group", 33},
                                             {L"label", L"Motor"},
                                             {L"value", row.value},
                                             {L"value_2", row.value2}})
                vector->CreateAndSet(row.id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        }
    }

    // Members are built from the top down and destroyed in reverse. Each installation therefore
    // follows the object it installs, and the document, which comes last, is built after them and
    // destroyed before them.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation services_installation_{services_};
    ShownDialogs dialogs_;
    FrameDialogsInstallation dialogs_installation_{dialogs_};
    WindowMakers makers_;
    WindowMakersInstallation makers_installation_{makers_};
    DravikDocument document_;
};

TEST_F(DifferentValuesDialogTest, SaveCancelAndTheCloseBoxEndIt)
{
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> action;
        int result;
    };
    // The close box has no button of its own; it must give the same result as Cancel through the
    // escape id.
    const Case cases[] = {
        {"save", [](wxDialog& dialog) { zktest::Click(dialog.FindWindow(wxID_OK)); }, wxID_OK},
        {"cancel", [](wxDialog& dialog) { zktest::Click(dialog.FindWindow(wxID_CANCEL)); }, wxID_CANCEL},
        {"close box", [](wxDialog& dialog) { dialog.Close(); }, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, with no ids, so the grid has to cope with an empty list.
        DifferentParameterValuesDialog dialog(&document_, {}, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                              "frame");
        EXPECT_EQ(dialog.GetTitle(), "Different parameter values");
        EXPECT_EQ(dialog.GetGrid()->GetNumberRows(), 0);
        EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "&Save");
        EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
        EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { c.action(dialog); }), c.result);
    }
}

TEST_F(DifferentValuesDialogTest, ListsTheIdsItIsGivenAndKeepsItsSize)
{
    PutMotorParameters();
    {
        // Two of the three stored parameters are asked for, so two rows show that the grid lists
        // the ids and not the whole document.
        DifferentParameterValuesDialog dialog(&document_, {0x20103, 0x20101}, nullptr, wxID_ANY, wxDefaultPosition,
                                              wxDefaultSize, 0, "frame");
        // Nothing is stored yet, so the first size applies.
        EXPECT_EQ(dialog.GetSize(), wxSize(400, 600));
        EXPECT_EQ(dialog.GetGrid()->GetNumberRows(), 2);
        EXPECT_GE(dialog.GetGrid()->GetMinSize().x, 100);
        // The end of the block destroys the dialog, and its destructor stores 520 by 430 for the
        // next one.
        dialog.SetSize(520, 430);
    }
    DifferentParameterValuesDialog again(&document_, {}, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                         "frame");
    EXPECT_EQ(again.GetSize(), wxSize(520, 430));
}

TEST_F(DifferentValuesDialogTest, TheDataSetCheckAsksBeforeAMotorFileIsWritten)
{
    PutMotorParameters();
    zktest::TempFolder folder{"different-values"};
    const std::filesystem::path path = folder.Path() / "motor.mot";
    std::vector<int> rows;
    dialogs_.action = [&](wxDialog& dialog) {
        auto* shown = dynamic_cast<DifferentParameterValuesDialog*>(&dialog);
        // A failed assertion leaves only this lambda, not the test. No button would be clicked
        // then.
        ASSERT_NE(shown, nullptr);
        rows.push_back(shown->GetGrid()->GetNumberRows());
        // The row count has just been added, so its size is 1 at the first question, answered with
        // Cancel, and 2 at the second, answered with Save.
        zktest::Click(dialog.FindWindow(rows.size() == 1 ? wxID_CANCEL : wxID_OK));
    };
    // Cancel must make the write fail and leave no file behind; the second call, answered with
    // Save, writes it.
    EXPECT_FALSE(document_.Core().Files().WriteMotorParameterFile(path.wstring()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(document_.Core().Files().WriteMotorParameterFile(path.wstring()));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Both questions list 0x20101 (1 and 2) and 0x20103 (3 and 4), but not 0x20102, whose values
    // are both 5.
    EXPECT_EQ(rows, (std::vector<int>{2, 2}));
    EXPECT_EQ(dialogs_.results, (std::vector<int>{wxID_CANCEL, wxID_OK}));
}

TEST_F(DifferentValuesDialogTest, ScreenshotWithTwoDifferingParameters)
{
    const char* folder = std::getenv("ZK_DIFFERENT_VALUES_SCREENSHOTS");
    // Runs only on request, when the variable names a folder.
    if (!folder)
        GTEST_SKIP() << "no screenshot folder";
    PutMotorParameters();
    DifferentParameterValuesDialog dialog(&document_, {0x20101, 0x20103}, nullptr, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, 0, "frame");
    zktest::ShowModalAndRun(dialog, [&] {
        zktest::Pump(300ms);
        zktest::TakeScreenshot(std::string(folder) + "/different-values.png");
        // Ends the run directly, as the picture is all that is wanted.
        dialog.EndModal(wxID_CANCEL);
    });
}

} // namespace
