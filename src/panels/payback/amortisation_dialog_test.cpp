/*
 * Tests the payback dialog against a real document manager and real files in a "custom1" folder
 * beside the test program. The fixture empties that folder before and after each test, and a test
 * writes just the files it needs. Recorders stand in for the outside world: message boxes, opened
 * links and posted commands are collected and compared. Tests that press buttons run the dialog
 * modally and act from inside its loop.
 */
#include "panels/payback/amortisation_dialog.h"

#include "shell/dravik_device_document.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_processor.h"
#include "model/description_sources.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/user_locale.h"
#include "zk/platform/program_file.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Texts = std::vector<wxString>;

// Takes the place of the application's frame dialogs, so a help page is noted here and no browser
// starts.
class OpenedLinks : public FrameDialogs {
public:
    std::vector<wxString> opened;
    void OpenInDefaultApplication(const wxString& pathOrUrl) override { opened.push_back(pathOrUrl); }
};

// The command texts posted to windows while it lives, as a main window sees them.
class CommandRecorder : public wxEventFilter {
public:
    // A filter sees events for all handlers before they are dispatched. That is why it can record
    // commands for a frame that does not exist yet when the recorder is created.
    CommandRecorder() { wxEvtHandler::AddFilter(this); }
    // wxWidgets keeps a plain pointer to the filter, so it has to be removed before the object
    // goes.
    ~CommandRecorder() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == zkxEVT_COMMAND)
            commands.push_back(static_cast<zkxCommandEvent&>(event).GetString());
        // Lets the event continue on its normal way, so the frame still receives the command.
        return Event_Skip;
    }
    std::vector<wxString> commands;
};

Texts Items(const wxComboBox* box)
{
    Texts items;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        items.push_back(box->GetString(i));
    return items;
}

// The add-on's folder beside this test program, written anew by each test.
class AmortisationDialogTest : public testing::Test {
protected:
    AmortisationDialogTest()
    {
        // previousSources_ is a member and was filled before this body runs, so the old sources
        // are already saved.
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_RESOURCES).wstring(), L"", L"en_US"});
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(custom_);
        // fs::copy_file creates no folders, so the one for the simulator file has to be there
        // beforehand.
        fs::create_directories(custom_ / "pump");
    }
    ~AmortisationDialogTest() override
    {
        for (wxDocument* document : manager_.GetDocumentsVector()) {
            // Documents marked as unchanged can be closed without a question about saving, which
            // nobody would answer in a test.
            static_cast<InverterDocument*>(document)->Core().Files().MarkAllSaved();
            document->Modify(false);
        }
        manager_.CloseDocuments(true);
        // Loops over a copy, because destroying frames changes the list that GetFrames() returns.
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        // Destroy() on a top-level window just schedules its deletion; the event loop has to run
        // until the frames are really gone, which must happen before manager_ is destroyed.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        fs::remove_all(custom_);
        // The sources are global, so later tests in the same process would otherwise inherit
        // these.
        zkx::SetDescriptionSources(previousSources_);
    }

    void Write(const fs::path& relative, const std::string& text) const
    {
        fs::create_directories((custom_ / relative).parent_path());
        std::ofstream(custom_ / relative) << text;
    }
    void WriteChoices(const std::string& choices) const
    {
        Write("choices.xml", "<Amortisation><Choices>" + choices + "</Choices></Amortisation>");
    }
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const auto& box : services_.messageBoxes)
            texts.push_back(box.message);
        return texts;
    }

    // The order of the members matters: custom_ is built from folder_, and each installation
    // refers to the object declared just before it.
    const fs::path folder_ = zk::platform::ProgramFile().parent_path();
    const fs::path custom_ = folder_ / "custom1";
    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    OpenedLinks links_;
    FrameDialogsInstallation linksInstallation_{links_};
    zkx::DocManager manager_;
    // Owned by the manager.
    wxDocTemplate* template_ = new wxDocTemplate(&manager_, "Dravik", "*.inv", "", "inv", "DravikDeviceDocument",
                                                 "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                 CLASSINFO(InverterViewMain));
};

// The rows are chosen to exercise the links between the lists: two powers for one machine, a
// second machine for the same load, and a second load. "Pump" stands in three rows but must be
// listed once. "pump/missing.inv" is never written, and just the first row names parameter files.
const char* const kChoices = R"(
  <choice load="Pump" type="Centrifugal" power="5.5" file="pump/@SIMULATOR@.inv"
          machineparameter="pump/machine.xml" loadparameter="pump/load.xml"/>
  <choice load="Pump" type="Centrifugal" power="7.5" file="pump/missing.inv"/>
  <choice load="Pump" type="Screw" power="11" file="pump/@SIMULATOR@.inv"/>
  <choice load="Fan" type="Axial" power="3" file="fan/@SIMULATOR@.inv"/>)";

TEST_F(AmortisationDialogTest, ListsFollowTheLoadAndMachineChosen)
{
    // Fixes the decimal point, since the powers are formatted in the user's locale.
    zktest::UserLocale cLocale("C");
    WriteChoices(kChoices);
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    EXPECT_EQ(dialog.GetTitle(), "Payback");
    EXPECT_EQ(Items(dialog.GetLoadChoice()), (Texts{"Pump", "Fan"}));
    EXPECT_EQ(Items(dialog.GetMachineChoice()), (Texts{"Centrifugal", "Screw"}));
    EXPECT_EQ(Items(dialog.GetPowerChoice()), (Texts{"5.50 kW", "7.50 kW"}));
    EXPECT_EQ(dialog.GetPowerChoice()->GetValue(), "5.50 kW");

    dialog.GetMachineChoice()->SetSelection(1);
    // SetSelection sends no event, so the test sends the one a user's choice would cause.
    wxCommandEvent machine(wxEVT_COMBOBOX, ATBAmortisationDialog::kMachineId);
    dialog.ProcessWindowEvent(machine);
    EXPECT_EQ(Items(dialog.GetPowerChoice()), (Texts{"11.00 kW"}));

    dialog.GetLoadChoice()->SetSelection(1);
    wxCommandEvent load(wxEVT_COMBOBOX, ATBAmortisationDialog::kLoadId);
    dialog.ProcessWindowEvent(load);
    // The load event alone refills both lists below it, the power list by way of the machine list.
    EXPECT_EQ(Items(dialog.GetMachineChoice()), (Texts{"Axial"}));
    EXPECT_EQ(Items(dialog.GetPowerChoice()), (Texts{"3.00 kW"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AmortisationDialogTest, PowersAreShownInTheUsersLocale)
{
    zktest::UserLocale german(zktest::kGermanLocale);
    if (!german.Available())
        GTEST_SKIP() << "no German locale";
    WriteChoices(kChoices);
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    // These texts are also what OK looks up, so list and lookup have to use the same format.
    EXPECT_EQ(Items(dialog.GetPowerChoice()), (Texts{"5,50 kW", "7,50 kW"}));
}

TEST_F(AmortisationDialogTest, WithoutChoicesOrWithBrokenOnesTheDialogIsEmpty)
{
    {
        // The fixture has written no choices file yet; that is a normal state and shows no error.
        ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
        EXPECT_EQ(dialog.GetLoadChoice()->GetCount(), 0u);
        EXPECT_TRUE(Boxes().empty());
    }
    Write("choices.xml", "<Amortisation><Choices><choice load=\"a\"></Choices>");
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    EXPECT_EQ(dialog.GetLoadChoice()->GetCount(), 0u);
    ASSERT_EQ(Boxes().size(), 1u);
    // Compares just the beginning, because the rest of the text is the parser's own wording.
    EXPECT_TRUE(Boxes()[0].starts_with(L"E1001 Error in line 1")) << Boxes()[0];
}

TEST_F(AmortisationDialogTest, OkOpensThePreparedSimulatorDocumentAndFillsTheSideBar)
{
    WriteChoices(kChoices);
    // Put under the file name of the first choice, which is the one selected when the dialog
    // opens.
    fs::copy_file(SIMULATOR_FILE, custom_ / "pump" / "@SIMULATOR@.inv");
    // The overlay sets parameter 0x20147 to 5500. Reading that value from the opened document
    // further down proves that the overlay was applied.
    Write("pump/machine.xml", "<CustomParameterVector><parameterlist><parameter id=\"#00020147\"><property-map>"
                              "<property key=\"value\" type=\"double\" value=\"5500\"/>"
                              "</property-map></parameter></parameterlist></CustomParameterVector>");
    // No "customparameter.xml" and no load overlay: each is named, the document opens all the same.
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    CommandRecorder recorder;
    InverterDocument* opened = nullptr;
    const int result = zktest::ShowModalAndRun(dialog, [&] {
        zktest::Click(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(manager_.GetDocumentsVector().size(), 1u);
    opened = dynamic_cast<InverterDocument*>(manager_.GetDocumentsVector()[0]);
    ASSERT_NE(opened, nullptr);
    // The boxes come in the order in which ApplyChoice checks the files. "pump/machine.xml" exists
    // and so is not among them.
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"E1003 Can not open '" + (custom_ / "customparameter.xml").wstring() +
                                                      L"'!",
                                                  L"E1003 Can not open '" + (custom_ / "pump/load.xml").wstring() +
                                                      L"'!"}));
    EXPECT_TRUE(opened->Core().Connection().IsSimulator());
    EXPECT_EQ(opened->Core().Files().GetSchematicFile(), L"schematics/amortisation.xml");
    EXPECT_EQ(opened->Core().Values().GetDouble(0x20147, L"value", 0), 5500);
    // No processor may stay registered, or the next document opened would pick it up.
    EXPECT_EQ(dravik::TakeDocumentProcessor(), nullptr);

    wxWindow* frame = opened->GetFirstView()->GetFrame();
    ASSERT_NE(frame, nullptr);
    // The commands are still queued when the dialog has closed. Nine are expected: one that names
    // the side bar and eight that add a value.
    zktest::PumpUntil([&] { return recorder.commands.size() >= 9; }, 2s);
    EXPECT_EQ(recorder.commands, (std::vector<wxString>{"setsidebarname(AmortisationSidebar)", "add2sidebar(852059)",
                                               "add2sidebar(1114118)", "add2sidebar(1114119)",
                                               "add2sidebar(1114113)", "add2sidebar(1114114)",
                                               "add2sidebar(1114115)", "add2sidebar(1114116)",
                                               "add2sidebar(1114164)"}));
}

TEST_F(AmortisationDialogTest, NothingMatchingOrAMissingFileKeepsTheDialogOpen)
{
    WriteChoices(kChoices);
    // Present so that its own error does not join the list checked at the end.
    Write("customparameter.xml", "<CustomParameterVector><parameterlist/></CustomParameterVector>");
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    bool stayedOpen = false;
    const int result = zktest::ShowModalAndRun(dialog, [&] {
        // No row has this power, so OK ends at the lookup and shows no message.
        dialog.GetPowerChoice()->SetValue("9.99 kW");
        zktest::Click(dialog.FindWindow(wxID_OK));
        zktest::Pump(50ms);
        // Noted inside the loop, because a closed dialog can no longer tell which of the two
        // clicks ended it.
        const bool typedStayed = dialog.IsModal();
        // This row exists but its document does not, so OK gets as far as the file check and
        // reports the path.
        dialog.GetPowerChoice()->SetValue("7.50 kW");
        zktest::Click(dialog.FindWindow(wxID_OK));
        zktest::Pump(50ms);
        stayedOpen = typedStayed && dialog.IsModal();
        zktest::Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    // One box stands for two clicks on OK: the typed value fails silently, and the missing file
    // ends ApplyChoice before any overlay is checked.
    EXPECT_EQ(Boxes(),
              (std::vector<std::wstring>{L"E1003 Can not open '" + (custom_ / "pump/missing.inv").wstring() + L"'!"}));
    EXPECT_TRUE(manager_.GetDocumentsVector().empty());
    EXPECT_EQ(dravik::TakeDocumentProcessor(), nullptr);
}

TEST_F(AmortisationDialogTest, HelpOpensTheLanguagesPageOrTheEnglishOne)
{
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    dialog.ProcessWindowEvent(help);
    EXPECT_TRUE(links_.opened.empty());
    // Written while the dialog already exists: the page is searched for anew at each click.
    Write("help/amortisation.en.html", "<html/>");
    dialog.ProcessWindowEvent(help);
    ASSERT_EQ(links_.opened.size(), 1u);
    EXPECT_EQ(links_.opened[0], "file://" + (custom_ / "help" / "amortisation.en.html").string());
}

// Makes a picture for people to look at and checks nothing. It is skipped unless the environment
// variable names a folder.
TEST_F(AmortisationDialogTest, ScreenshotOfTheShippedChoices)
{
    const char* folder = std::getenv("ZK_PAYBACK_SCREENSHOTS");
    if (!folder)
        GTEST_SKIP() << "no screenshot folder";
    fs::copy(fs::path(ZK_SOURCE_CUSTOM), custom_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ATBAmortisationDialog dialog(nullptr, wxID_ANY, wxString());
    zktest::ShowModalAndRun(dialog, [&] {
        // Gives the dialog time to be painted before the picture is taken.
        zktest::Pump(300ms);
        zktest::TakeScreenshot(std::string(folder) + "/payback-dialog.png");
        dialog.EndModal(wxID_CANCEL);
    });
}

} // namespace
