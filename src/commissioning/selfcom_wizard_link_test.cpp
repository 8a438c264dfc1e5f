// The self-commissioning wizard on drives that dravik-emu plays over COM3,
// driven as a person would: the title, the button labels, Next along the
// chain of the drive's type, Cancel, and each page as the drive's values
// make it look.

#include "commissioning/selfcom_wizard.h"

#include "commissioning/selfcom_pages.h"
#include "diagnostics/drive_link_test_support.h"
#include "model/parameter_object.h"
#include "feature_base/items/control_item_types.h"
#include "feature_base/items/control_item_value_row.h"
#include "parameters/parameter_grid.h"
#include "support/emulator_frame_log.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using commissioning::SelfComPage;
namespace ids = commissioning::selfcom_ids;

struct DriveCase {
    const char* fixture;
    bool typeM;
};

class SelfComDriveTest : public zktest::DiagnosticsLinkTest {
protected:
    explicit SelfComDriveTest(const std::string& fixture, const std::vector<std::string>& extra = {},
                              bool logFrames = false)
        : DiagnosticsLinkTest("zktest-selfcom")
    {
        std::vector<std::string> options = extra;
        if (logFrames)
            options.insert(options.end(), {"--log", LogPath().string()});
        // No fixture: the default drive.
        StartDrive(fixture.empty() ? fixture : std::string(FIXTURES "/") + fixture, options);
    }
    static wxString Label(wxWindow& wizard, int id)
    {
        wxWindow* button = wizard.FindWindow(id);
        return button ? button->GetLabel() : wxString("(none)");
    }

    // What a whole run showed: the Done page's grid and Next's label on each
    // visit, the dialogs other than the wizard that came up meanwhile.
    struct WholeRun {
        bool answered = false;
        bool finished = false;
        std::vector<std::vector<zkx::NativeID>> rows;
        std::vector<wxString> doneLabels;
        std::vector<wxString> otherDialogs;
    };

    // The whole run as a person makes it: Next whenever it is on, the results
    // read between the pages, Finish on the last Done page. Done pages are
    // pictured as done-NAME-N.png in the folder ZK_SELFCOM_SCREENSHOTS names.
    static WholeRun RunThrough(DravikDeviceDocument* document, const std::string& name)
    {
        const char* folder = std::getenv("ZK_SELFCOM_SCREENSHOTS");
        WholeRun run;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* shown = dynamic_cast<wxDialog*>(window);
                if (shown && shown->IsModal() && !dynamic_cast<SelfCommissioning*>(shown) &&
                    std::find(run.otherDialogs.begin(), run.otherDialogs.end(),
                              shown->GetClassInfo()->GetClassName()) == run.otherDialogs.end())
                    run.otherDialogs.push_back(shown->GetClassInfo()->GetClassName());
            }
        });
        watch.Start(20);
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            auto& wizard = static_cast<SelfCommissioning&>(dialog);
            wxWindow* next = wizard.FindWindow(wxID_FORWARD);
            for (int clicks = 0; clicks < 40 && dialog.IsModal(); ++clicks) {
                if (!zktest::PumpUntil([&] { return next->IsEnabled() && next->IsShown(); }, 60s)) {
                    ADD_FAILURE() << "Next stays off on " << wizard.GetCurrentPage()->GetClassInfo()->GetClassName();
                    // A run that is stuck ends as the user's Cancel would end it.
                    dialog.EndModal(wxID_CANCEL);
                    return;
                }
                wxWizardPage* page = wizard.GetCurrentPage();
                if (page == wizard.GetDonePage()) {
                    const zkx::ParameterGridModel& grid = wizard.GetDonePage()->GetGrid()->GetModel();
                    std::vector<zkx::NativeID> ids;
                    for (int row = 0; row < grid.GetRowCount(); ++row)
                        ids.push_back(grid.GetRowId(row));
                    run.rows.push_back(ids);
                    run.doneLabels.push_back(next->GetLabel());
                    if (folder) {
                        zktest::Pump(300ms);
                        zktest::TakeScreenshot(std::string(folder) + "/done-" + name + "-" +
                                               std::to_string(run.rows.size()) + ".png");
                    }
                }
                ASSERT_TRUE(zktest::Click(next));
                zktest::PumpUntil([&] { return !dialog.IsModal() || wizard.GetCurrentPage() != page; }, 10s);
            }
        }, 240s);
        run.finished = RunSelfCommissioning(document, document->GetDocumentWindow());
        watch.Stop();
        run.answered = answer.Answered();
        return run;
    }
};

class SelfComWizardTest : public SelfComDriveTest, public ::testing::WithParamInterface<DriveCase> {
protected:
    SelfComWizardTest() : SelfComDriveTest(GetParam().fixture) {}
};

TEST_P(SelfComWizardTest, NextFollowsTheChainAndCancelEndsWithoutSuccess)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    wxString title;
    std::vector<wxString> labels;
    bool typeM = false;
    bool paused = false;
    wxWindow* pageAfterNext = nullptr;
    wxWindow* configPage = nullptr;
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto* wizard = dynamic_cast<SelfCommissioning*>(&dialog);
        ASSERT_NE(wizard, nullptr);
        title = wizard->GetTitle();
        typeM = document->Core().Family().IsTypeM(document->Core());
        paused = wizard->GetProcessPausedPage() != nullptr;
        configPage = wizard->GetConfigPage();
        ASSERT_TRUE(zktest::Click(wizard->FindWindow(wxID_FORWARD)));
        zktest::PumpUntil([&] { return wizard->GetCurrentPage() != wizard->GetIntroPage(); });
        pageAfterNext = wizard->GetCurrentPage();
        labels = {Label(*wizard, wxID_FORWARD), Label(*wizard, wxID_BACKWARD), Label(*wizard, wxID_CANCEL)};
        ASSERT_TRUE(zktest::Click(wizard->FindWindow(wxID_CANCEL)));
    }, 60s);
    const bool finished = RunSelfCommissioning(document, document->GetDocumentWindow());
    EXPECT_TRUE(answer.Answered());
    EXPECT_FALSE(finished);
    EXPECT_EQ(title, document->GetUserReadableName() + " - Self Commissioning : " + wxTheApp->GetAppDisplayName());
    EXPECT_EQ(labels, (std::vector<wxString>{"&Next", "&Back", "&Cancel"}));
    EXPECT_EQ(pageAfterNext, configPage);
    EXPECT_EQ(typeM, GetParam().typeM);
    EXPECT_EQ(paused, !GetParam().typeM);
    const wxClassInfo* info = wxClassInfo::FindClass("SelfCommissioning");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(CLASSINFO(wxWizard)));
    CloseDrive(document);
}

// The motor type's field on the Config page shows its longest choice whole.
TEST_P(SelfComWizardTest, ConfigChoiceShowsItsLongestEntry)
{
    // The program registers the item types with its panels' windows.
    RegisterControlItemTypes();
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    const zkx::NativeID selector = GetParam().typeM ? ids::kMotorTypeId : ids::kDriveTypeId;
    const wxString longest = "110: Synchronous reluctance motor";
    zkx::InverterDocumentCore& core = document->Core();
    // Stored clean: the drive's own values, nothing to write on closing.
    auto put = [&](std::wstring_view key, const zk::VariantValue& value) {
        core.GetParameters()->CreateAndSet(selector, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        core.GetParameters()->Mark(selector, key);
    };
    put(zkx::kValueKey, int32_t{1});
    put(L"value_table", std::wstring(L"1:Asynchronous\x1F" L"110:Synchronous reluctance motor"));
    int fieldWidth = 0;
    int textWidth = 0;
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto& wizard = static_cast<SelfCommissioning&>(dialog);
        wizard.StopPolling();
        wizard.ShowPage(wizard.GetConfigPage(), true);
        zktest::Pump(200ms);
        auto* row = dynamic_cast<ControlItemValueRow*>(wizard.GetConfigPage()->GetItem(selector));
        if (!row) {
            ADD_FAILURE() << "the selector has no item";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        fieldWidth = row->GetValueWindow()->GetSize().x;
        textWidth = row->GetValueWindow()->GetTextExtent(longest).x;
        if (const char* folder = std::getenv("ZK_SELFCOM_SCREENSHOTS"))
            zktest::TakeScreenshot(std::string(folder) + "/config-choice-" + (GetParam().typeM ? "m" : "mp") + ".png");
        dialog.EndModal(wxID_CANCEL);
    }, 60s);
    RunSelfCommissioning(document, document->GetDocumentWindow());
    EXPECT_TRUE(answer.Answered());
    EXPECT_GT(fieldWidth, textWidth);
    CloseDrive(document);
}

// Every page as the drive's values make it look, written to the folder
// ZK_SELFCOM_SCREENSHOTS names; the checks hold without it.
TEST_P(SelfComWizardTest, PagesShowWhatTheDriveReports)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    const char* folder = std::getenv("ZK_SELFCOM_SCREENSHOTS");
    const std::string prefix = folder ? std::string(folder) + "/" + (GetParam().typeM ? "m-" : "mp-") : std::string();
    zkx::InverterDocumentCore& core = document->Core();
    auto put = [&](zkx::NativeID id, const zk::VariantValue& value) {
        core.GetParameters()->CreateAndSet(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    };
    auto picture = [&](const char* name) {
        zktest::Pump(300ms);
        if (folder)
            zktest::TakeScreenshot(prefix + name + ".png");
    };
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto& wizard = static_cast<SelfCommissioning&>(dialog);
        wizard.StopPolling();
        picture("intro");
        wizard.ShowPage(wizard.GetConfigPage(), true);
        picture("config");
        // Set just before the page reads it: the drive reports its own state.
        put(ids::kDriveStateId, uint32_t{2});
        wizard.ShowPage(wizard.GetReleasePage(), true);
        EXPECT_FALSE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
        auto* status = dynamic_cast<wxStaticText*>(wizard.GetReleasePage()->GetChildren().back());
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->GetLabel(), " Please assert the release input! ");
        EXPECT_EQ(status->GetBackgroundColour(), wxColour(255, 215, 0));
        // The drive reports its own state meanwhile: the picture keeps this one.
        core.Listeners().RemoveListener(static_cast<wxEvtHandler*>(wizard.GetReleasePage()));
        picture("release");
        put(ids::kDriveStateId, uint32_t{3});
        put(ids::kMotorVoltageId, 0.0);
        wizard.ShowPage(wizard.GetStandstillPage(), true);
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
        picture("standstill");
        put(ids::kDriveStateId, uint32_t{4});
        wizard.ShowPage(wizard.GetProcessActivePage(), true);
        EXPECT_FALSE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
        wizard.GetProcessActivePage()->SetGaugeValue(40);
        picture("process-active");
        if (SelfComPageProcessPaused* pausedPage = wizard.GetProcessPausedPage()) {
            using commissioning::PausedGroup;
            for (const int code : {3, 6}) {
                put(ids::kPauseCode, int32_t{code});
                wizard.ShowPage(pausedPage, true);
                wizard.Model().Value(SelfComPage::kPaused, ids::kPauseCode);
                EXPECT_EQ(pausedPage->IsGroupShown(PausedGroup::kAccelerationTest), code == 6);
                EXPECT_EQ(pausedPage->IsGroupShown(PausedGroup::kWarning), code == 3);
                core.Listeners().RemoveListener(static_cast<wxEvtHandler*>(pausedPage));
                picture(code == 3 ? "paused-3" : "paused-6");
                wizard.ShowPage(wizard.GetProcessActivePage(), true);
            }
        }
        wizard.ShowPage(wizard.GetProcessResetPage(), true);
        picture("process-reset");
        wizard.SetErrorText("ERROR:\nThe connection to the device is lost!");
        wizard.ShowPage(wizard.GetErrorPage(), true);
        picture("error");
        wizard.SetPageSwitching(false);
        dialog.EndModal(wxID_CANCEL);
    }, 60s);
    EXPECT_FALSE(RunSelfCommissioning(document, document->GetDocumentWindow()));
    EXPECT_TRUE(answer.Answered());
    CloseDrive(document);
}

// Cancel while the process runs: the stop goes to the drive and the
// wizard waits for its answer; a refused stop tells the user to switch
// the release off.
struct StopCase {
    const char* name;
    std::vector<std::string> extra;
    bool refused;
};

class SelfComStopTest : public SelfComDriveTest, public ::testing::WithParamInterface<StopCase> {
protected:
    SelfComStopTest() : SelfComDriveTest("mp-1.40.fixture", GetParam().extra) {}
};

TEST_P(SelfComStopTest, CancelOnTheRunningProcessWaitsForTheStop)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto& wizard = static_cast<SelfCommissioning&>(dialog);
        wizard.StopPolling();
        wizard.ShowPage(wizard.GetProcessActivePage(), true);
        ASSERT_TRUE(zktest::Click(wizard.FindWindow(wxID_CANCEL)));
    }, 60s);
    EXPECT_FALSE(RunSelfCommissioning(document, document->GetDocumentWindow()));
    EXPECT_TRUE(answer.Answered());
    const bool boxShown = !services.messageBoxes.empty() &&
                          services.messageBoxes.back().message.find(L"could not be stopped") != std::wstring::npos;
    EXPECT_EQ(boxShown, GetParam().refused);
    // The box's message is logged as every message is: not a failure here.
    std::erase_if(services.loggedErrors,
                  [](const std::wstring& line) { return line.find(L"could not be stopped") != std::wstring::npos; });
    CloseDrive(document);
}

// The whole run as a person makes it: Next whenever it is on, the results
// read between the pages, Finish on the last Done page.
struct RunCase {
    const char* name;
    const char* fixture;
    int starts;
    // The Done page's grid on each visit.
    std::vector<std::vector<zkx::NativeID>> rows;
};

class SelfComRunTest : public SelfComDriveTest, public ::testing::WithParamInterface<RunCase> {
protected:
    SelfComRunTest() : SelfComDriveTest(GetParam().fixture, {}, true) {}
};

TEST_P(SelfComRunTest, NextThroughTheProcessThenFinish)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    const WholeRun run = RunThrough(document, GetParam().name);
    EXPECT_TRUE(run.answered);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.rows, GetParam().rows);
    ASSERT_FALSE(run.doneLabels.empty());
    EXPECT_EQ(run.doneLabels.back(), "&Finish");
    EXPECT_EQ(std::count(run.doneLabels.begin(), run.doneLabels.end(), "&Next"), GetParam().starts - 1);
    EXPECT_EQ(zktest::CountFrameLogLines(LogPath(), "WR_RD_TABLE", "table=121 "), GetParam().starts);
    EXPECT_EQ(run.otherDialogs, std::vector<wxString>{"ReadParametersDialog"});
    CloseDrive(document);
}

// The default drive, played with no fixture, runs on its own sources. The
// user stops it as the wizard asks, under Control: manual control, the drive
// released and stopped; once its motor stands the wizard runs through, the
// identification takes the drive's time, and the Done page lists the rotor
// time constant, magnetising current and stator resistance it found, which
// agree with the motor's rating plate.
class SelfComDefaultDriveTest : public SelfComDriveTest {
protected:
    SelfComDefaultDriveTest() : SelfComDriveTest("", {}, true) {}

    static void StopUnderManualControl(DravikDeviceDocument* document)
    {
        constexpr zkx::NativeID kPcOnOff = 0xD005E;
        zkx::InverterDocumentCore& core = document->Core();
        // The warning before manual control, acknowledged as a user does.
        zktest::ModalAnswer warning([](wxDialog& dialog) {
            auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check", &dialog));
            ASSERT_NE(check, nullptr);
            check->SetValue(true);
            wxCommandEvent ticked(wxEVT_CHECKBOX, check->GetId());
            ticked.SetEventObject(check);
            ticked.SetInt(1);
            check->ProcessWindowEvent(ticked);
            wxWindow* goOn = dialog.FindWindow(wxID_FORWARD);
            ASSERT_TRUE(goOn && goOn->IsEnabled());
            wxCommandEvent pressed(wxEVT_BUTTON, wxID_FORWARD);
            pressed.SetEventObject(goOn);
            goOn->ProcessWindowEvent(pressed);
        });
        ASSERT_EQ(core.Editing().SetParameterValue(kPcOnOff, L"manual override", true, true, nullptr, -1), 0);
        ASSERT_TRUE(warning.Answered());
        // What the wizard's Release and Standstill pages wait for, read as
        // often as the wizard reads it.
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            core.Drive().RequestValue(ids::kDriveStateId);
            core.Drive().RequestValue(ids::kMotorVoltageId);
        });
        poll.Start(500);
        const bool stands = zktest::PumpUntil(
            [&] {
                return core.Values().GetULong(ids::kDriveStateId, zkx::kValueKey, 0) == 3 &&
                       core.Values().GetDouble(ids::kMotorVoltageId, zkx::kValueKey, -1) == 0.0;
            },
            60s);
        poll.Stop();
        ASSERT_TRUE(stands) << "the drive stands, ready";
    }
};

TEST_F(SelfComDefaultDriveTest, RunsThroughAndFindsWhatTheRatingPlateSays)
{
    constexpr zkx::NativeID kRatedCurrent = 0x20146;
    constexpr zkx::NativeID kCosPhi = 0x20148;
    constexpr zkx::NativeID kRotorTimeConstant = 0x20171;
    constexpr zkx::NativeID kMagnetisingCurrent = 0x20172;
    constexpr zkx::NativeID kStatorResistance = 0x20173;
    constexpr auto kIdentificationTime = 6s;
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    StopUnderManualControl(document);
    if (HasFatalFailure())
        return CloseDrive(document);
    const auto started = std::chrono::steady_clock::now();
    const WholeRun run = RunThrough(document, "default-drive");
    EXPECT_GE(std::chrono::steady_clock::now() - started, kIdentificationTime);
    EXPECT_TRUE(run.answered);
    EXPECT_TRUE(run.finished);
    ASSERT_EQ(run.rows.size(), 1u);
    // In the grid's order of the parameters' groups.
    std::vector<zkx::NativeID> found = run.rows[0];
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<zkx::NativeID>{kRotorTimeConstant, kMagnetisingCurrent, kStatorResistance}));
    EXPECT_EQ(zktest::CountFrameLogLines(LogPath(), "WR_RD_TABLE", "table=121 "), 1);

    const zkx::InverterDocumentCore& core = document->Core();
    const double ratedAmps = core.Values().GetDouble(kRatedCurrent, zkx::kValueKey, 0);
    const double cosPhi = core.Values().GetDouble(kCosPhi, zkx::kValueKey, 0);
    ASSERT_TRUE(ratedAmps > 0 && cosPhi > 0 && cosPhi < 1) << ratedAmps << " " << cosPhi;
    EXPECT_NEAR(core.Values().GetDouble(kMagnetisingCurrent, zkx::kValueKey, 0), ratedAmps * std::sqrt(1 - cosPhi * cosPhi),
                0.01 * ratedAmps);
    const double rotorMs = core.Values().GetDouble(kRotorTimeConstant, zkx::kValueKey, 0);
    EXPECT_TRUE(rotorMs > 50 && rotorMs < 500) << rotorMs;
    const double statorOhms = core.Values().GetDouble(kStatorResistance, zkx::kValueKey, 0);
    EXPECT_TRUE(statorOhms > 0.1 && statorOhms < 2) << statorOhms;
    CloseDrive(document);
}

// The results page a whole run ends on, as a person sees it: the Done page
// with the rating's figures (level 4) or with the self-start notice, the
// Error page with the results the failed drive still reports. Pictures go to
// the folder ZK_SELFCOM_SCREENSHOTS names; the checks hold without it.
struct ResultsCase {
    const char* name;
    const char* fixture;
    int level;
    bool errorPage;
    // The Done page's rating and figure texts; none on the Error page.
    std::vector<wxString> ratingTexts;
    bool pmsmNotice;
    std::vector<zkx::NativeID> rows;
};

class SelfComResultsTest : public SelfComDriveTest, public ::testing::WithParamInterface<ResultsCase> {
protected:
    SelfComResultsTest() : SelfComDriveTest(GetParam().fixture) {}
};

TEST_P(SelfComResultsTest, TheLastPageShowsWhatTheDriveFound)
{
    const ResultsCase& c = GetParam();
    ASSERT_TRUE(services.SetAccessLevel(c.level));
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    std::vector<wxString> ratingTexts;
    bool pmsmNotice = false;
    bool resultsShown = false;
    std::vector<zkx::NativeID> rows;
    std::vector<wxString> columns;
    std::vector<wxString> names;
    std::vector<wxString> numbers;
    // The cell texts wider than their columns.
    std::vector<std::string> cut;
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto& wizard = static_cast<SelfCommissioning&>(dialog);
        wxWindow* next = wizard.FindWindow(wxID_FORWARD);
        SelfComPageDone* done = wizard.GetDonePage();
        SelfComPageError* error = wizard.GetErrorPage();
        wxWizardPage* last = c.errorPage ? static_cast<wxWizardPage*>(error) : done;
        auto settled = [&] {
            return c.errorPage ? error->IsResultsShown() : wizard.GetCurrentPage() == done && next->IsEnabled();
        };
        // The program is busy as a loaded machine makes it when the drive
        // reports its fault: the drive's own status-word read has come back
        // before the Error page asks for the report, and both of the page's
        // answers are in before it takes the first. The three reports then
        // wait as posted events, one of them until the results read runs.
        bool busied = false;
        auto busyOnFault = [&](SelfComPageBase* page, wxCommandEvent& event) {
            const auto id = static_cast<zkx::NativeID>(event.GetInt());
            const bool fault = id == ids::kDriveStateId &&
                               document->Core().Values().GetULong(ids::kDriveStateId, zkx::kValueKey, 0) == 5;
            if (!c.errorPage || busied || !fault || wizard.GetCurrentPage() != page) {
                event.Skip();
                return;
            }
            busied = true;
            std::this_thread::sleep_for(300ms);
            // What the page's own handler does with it.
            wizard.Model().Value(page->GetPageKind(), id);
            std::this_thread::sleep_for(500ms);
        };
        for (SelfComPageBase* page : std::initializer_list<SelfComPageBase*>{wizard.GetProcessActivePage(),
                                                                             wizard.GetProcessPausedPage()}) {
            if (page)
                page->Bind(wxEVT_COMMAND_ENTER, [&busyOnFault, page](wxCommandEvent& event) { busyOnFault(page, event); });
        }
        for (int clicks = 0; clicks < 20 && wizard.GetCurrentPage() != last; ++clicks) {
            ASSERT_TRUE(zktest::PumpUntil([&] { return settled() || (next->IsEnabled() && next->IsShown()); }, 60s))
                << "Next stays off on " << wizard.GetCurrentPage()->GetClassInfo()->GetClassName();
            if (settled())
                break;
            wxWizardPage* page = wizard.GetCurrentPage();
            ASSERT_TRUE(zktest::Click(next));
            zktest::PumpUntil([&] { return wizard.GetCurrentPage() != page; }, 10s);
        }
        ASSERT_TRUE(zktest::PumpUntil(settled, 60s)) << "no results on the last page";
        zktest::Pump(300ms);
        if (!c.errorPage) {
            if (done->IsRatingShown())
                ratingTexts.push_back(done->GetRatingText()->GetLabel());
            if (done->IsFiguresShown()) {
                for (const wxStaticText* figure :
                     {done->GetScoreText(), done->GetSaliencyText(), done->GetHarmonicsText()})
                    ratingTexts.push_back(figure->GetLabel());
            }
            pmsmNotice = done->IsPmsmNoticeShown();
        }
        ParameterGrid* grid = c.errorPage ? error->GetGrid() : done->GetGrid();
        resultsShown = c.errorPage ? error->IsResultsShown() : done->IsResultsShown();
        for (int row = 0; row < grid->GetModel().GetRowCount(); ++row)
            rows.push_back(grid->GetModel().GetRowId(row));
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            columns.push_back(grid->GetColLabelValue(col));
        const auto nameColumn = std::find(columns.begin(), columns.end(), "Name") - columns.begin();
        const auto numberColumn = std::find(columns.begin(), columns.end(), "Number") - columns.begin();
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            names.push_back(grid->GetCellValue(row, static_cast<int>(nameColumn)));
            numbers.push_back(grid->GetCellValue(row, static_cast<int>(numberColumn)));
            for (int col = 0; col < grid->GetNumberCols(); ++col) {
                const wxString text = grid->GetCellValue(row, col);
                if (grid->GetTextExtent(text).x >= grid->GetColSize(col))
                    cut.push_back(text.ToStdString());
            }
        }
        if (const char* folder = std::getenv("ZK_SELFCOM_SCREENSHOTS"))
            zktest::TakeScreenshot(std::string(folder) + "/results-" + c.name + ".png");
        ASSERT_TRUE(zktest::Click(wizard.FindWindow(c.errorPage ? wxID_CANCEL : wxID_FORWARD)));
    }, 240s);
    const bool finished = RunSelfCommissioning(document, document->GetDocumentWindow());
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(finished, !c.errorPage);
    EXPECT_EQ(ratingTexts, c.ratingTexts);
    EXPECT_EQ(pmsmNotice, c.pmsmNotice);
    EXPECT_TRUE(resultsShown);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "Identified"), c.errorPage ? 1 : 0);
    // The rows name their parameters in the user's language and number them
    // by group and group index as the drive's records do, in that order.
    EXPECT_EQ(names, (std::vector<wxString>{"Setpoint source", "Ramp up", "Rated frequency"}));
    EXPECT_EQ(numbers, (std::vector<wxString>{" 1.003", " 2.001", " 9.098"}));
    EXPECT_EQ(cut, std::vector<std::string>{});
    CloseDrive(document);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SelfComResultsTest,
    ::testing::Values(
        ResultsCase{"done-figures", "selfcom-ok.fixture", zk::kAccessApplication, false,
                    {"Reduced sensorless signal quality.\nTry PMSM Isotropy Mode if unsatisfactory.",
                     " 3     |    ", " 95.12%    |    ", " 3.10%"},
                    false, {0x20005, 0x20002, 0x2014A}},
        ResultsCase{"done-pmsm", "selfcom-pmsm.fixture", zk::kAccessOem, false, {}, true,
                    {0x20005, 0x20002, 0x2014A}},
        ResultsCase{"error-results", "selfcom-fault-results.fixture", zk::kAccessOem, true, {}, false,
                    {0x20005, 0x20002, 0x2014A}}),
    [](const ::testing::TestParamInfo<ResultsCase>& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

INSTANTIATE_TEST_SUITE_P(Scenarios, SelfComRunTest,
                         ::testing::Values(RunCase{"ok", "selfcom-ok.fixture", 1, {{0x20005, 0x20002, 0x2014A}}},
                                           RunCase{"rating366", "selfcom-rating366.fixture", 2,
                                                   {{0x20005, 0x2016E}, {0x20005}}}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Answers, SelfComStopTest,
                         ::testing::Values(StopCase{"Stopped", {}, false}, StopCase{"Refused", {"--answer", "83=3"}, true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Drives, SelfComWizardTest,
                         ::testing::Values(DriveCase{"m-3.90.fixture", true}, DriveCase{"mp-1.40.fixture", false}),
                         [](const ::testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.typeM ? "TypeM" : "TypeMP");
                         });

} // namespace
