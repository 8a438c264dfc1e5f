// The main window's command texts, tool windows, window commands and
// dialogs, with the person replaced by recorded answers.

#include "app/frame_command_test_support.h"
#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/panes/schematic_dialog.h"
#include "app/panes/schematic_main_panel.h"
#include "app/program_frame_factory.h"
#include "app/program_window_makers.h"
#include "commissioning/selfcom_wizard.h"
#include "diagnostics/device_utilization_frame.h"
#include "diagnostics/error_state_frame.h"
#include "diagnostics/multipump_frame.h"
#include "shell/dravik_document.h"
#include "shell/inverter_view.h"
#include "shell/inverter_view_main.h"
#include "shell/inverter_view_parameter.h"
#include "panels/payback/amortisation_dialog.h"
#include "panels/parameter_dialog/parameter_dialog.h"
#include "parameters/parameter_main_panel.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/language_ui/language_loading.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>

#include <wx/toplevel.h>

#include <cstdlib>

namespace {

// Gives each test a document with one open main window, built with the program's own frame factory
// and window makers. The members stand in dependency order: each installation follows the object
// it takes, so on destruction the installation goes first and never refers to a dead object.
class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = new DravikDocument;
        manager.AddDocument(document);
        (new InverterViewMain)->OnCreate(document, 0);
        frame = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
        // A fatal failure here makes googletest skip the test body but still run TearDown, so the
        // tests may use frame unchecked.
        ASSERT_NE(frame, nullptr);
    }

    void TearDown() override
    {
        manager.CloseDocuments(true);
        // Walks a copy, because the list GetFrames returns loses its entries while the frames go.
        for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            open->ClearDocManager();
            open->Destroy();
        }
        // Destroy on a top-level window only queues the deletion. The events run until the list is
        // empty, so no frame outlives the manager and the factories, which are destroyed after
        // TearDown.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // Counts rather than finds, so a second view of the same name shows up as 2 where FindView
    // would still return just one.
    size_t ViewsNamed(const wxString& name) const
    {
        size_t count = 0;
        for (wxObject* object : document->GetViews())
            count += static_cast<wxView*>(object)->GetViewName() == name;
        return count;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zkx::DocManager manager;
    ProgramFrameFactory factory;
    MainFrameFactoryInstallation factoryInstallation{factory};
    WindowMakers windowMakers = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation{windowMakers};
    DravikDocument* document = nullptr;
    MainFrame* frame = nullptr;
};

// Drives the main window from outside: commands go in as events, and the dialogs they would show
// are recorded in dialogs instead of waiting for a person.
class CommandTest : public ToolWindowTest {
protected:
    // ProcessEvent runs the handlers before it returns, so a test can check the effects of a
    // command text right after Post.
    void Post(const wxString& text)
    {
        zkxCommandEvent event(text);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    frame_test::RecordingDialogs dialogs;
};

struct ToolWindowCase {
    const char* viewName;
    int32_t frameType;
    bool parameterWindow;
};

TEST_F(ToolWindowTest, ASecondRequestRestoresTheOneFrameOfThatName)
{
    const ToolWindowCase cases[] = {
        {"errState", InverterView::ErrorState, false},
        {"control", InverterView::Control, false},
        {"para", InverterViewParameter::Parameters, true},
        {"MMIAdmin", InverterViewParameter::MmiAdmin, true},
    };
    for (const ToolWindowCase& c : cases) {
        SCOPED_TRACE(c.viewName);
        auto open = [&] {
            if (c.parameterWindow)
                OpenParameterWindow(*frame, c.viewName, c.frameType);
            else
                OpenToolWindow(*frame, c.viewName, c.frameType);
        };
        open();
        ASSERT_EQ(ViewsNamed(c.viewName), 1u);
        wxView* view = document->FindView(c.viewName);
        // Kept as the identity of the window: after the second request the view must still have
        // this very frame.
        auto* toolFrame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame());
        ASSERT_NE(toolFrame, nullptr);
        EXPECT_EQ(toolFrame->GetParent(), frame);
        // Iconised so that the second request has something to restore; on a window left open the
        // last check would prove nothing.
        toolFrame->Iconize(true);
        zktest::Pump(std::chrono::milliseconds(50));

        open();
        EXPECT_EQ(ViewsNamed(c.viewName), 1u);
        EXPECT_EQ(document->FindView(c.viewName)->GetFrame(), toolFrame);
        EXPECT_FALSE(toolFrame->IsIconized());
    }
}

TEST_F(ToolWindowTest, NothingOpensWithoutADocument)
{
    const size_t views = document->GetViews().size();
    // A main window with no document, although the manager still has one: the calls must not fall
    // back to that document.
    auto* bare = new MainFrame(&manager, nullptr, wxID_ANY, "");
    // Counted after the bare window was made, so that window is not taken for one the commands
    // opened.
    const size_t windows = wxTopLevelWindows.size();
    OpenToolWindow(*bare, "errState", InverterView::ErrorState);
    OpenParameterWindow(*bare, "para", InverterViewParameter::Parameters);
    EXPECT_EQ(document->GetViews().size(), views);
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
}

TEST_F(CommandTest, EachTaskOfTheMenusOpensItsWindowOnce)
{
    namespace id = app::menu_id;
    struct Case {
        int command;
        const char* view;
    };
    const std::vector<Case> cases = {
        {id::kActualValues, "actValues"},        {id::kControl, "control"},
        {id::kParameter, "para"},                {id::kDeviceInfo, "deviceInfo"},
        {id::kErrorState, "errState"},           {id::kOscilloscope, "oscilOnline"},
        {id::kInternalOscilloscope, "internalOscilOnline"},
        {id::kDeveloper, "Developer"},           {id::kDeviceUtilization, "DeviceUtilization"},
        {id::kMultiPump, "multipump"},           {id::kParaAdmin, "paraAdmin"},
        {id::kMmiAdmin, "MMIAdmin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Each command is sent twice; a command that made a new window each time would leave two
        // views of its name.
        Menu(c.command);
        Menu(c.command);
        EXPECT_EQ(ViewsNamed(c.view), 1u);
    }
}

TEST_F(CommandTest, TheDiagnosticCommandsOpenTheirFramesWithTheirPanels)
{
    struct Case {
        int command;
        const char* view;
        // Gets the view's frame and is true when it is of the expected class and already has its
        // panel; a wrong class gives false, not a crash.
        std::function<bool(wxWindow*)> hasPanel;
    };
    const Case cases[] = {
        {app::menu_id::kErrorState, "errState",
         [](wxWindow* frame) {
             auto* errorFrame = dynamic_cast<ErrorStateFrame*>(frame);
             return errorFrame != nullptr && errorFrame->GetPanel() != nullptr;
         }},
        {app::menu_id::kDeviceUtilization, "DeviceUtilization",
         [](wxWindow* frame) {
             auto* utilisationFrame = dynamic_cast<DeviceUtilizationFrame*>(frame);
             return utilisationFrame != nullptr && utilisationFrame->GetPanel() != nullptr;
         }},
        {app::menu_id::kMultiPump, "multipump",
         [](wxWindow* frame) {
             auto* pumpFrame = dynamic_cast<MultiPumpFrame*>(frame);
             return pumpFrame != nullptr && pumpFrame->GetPanel() != nullptr;
         }},
    };
    for (const Case& c : cases) {
        Menu(c.command);
        wxView* view = document->FindView(c.view);
        ASSERT_NE(view, nullptr) << c.view;
        EXPECT_TRUE(c.hasPanel(view->GetFrame())) << c.view;
    }
}

TEST_F(CommandTest, AnOscilloscopeWindowTakesThePlaceOfItsPane)
{
    // Both turns use the same main window, so the second starts from the empty pane the first left
    // behind.
    for (const bool internal : {false, true}) {
        SCOPED_TRACE(internal ? "internal" : "device");
        const auto isScopePane = [&] { return frame->GetCurrentPaneKey() == (internal ? WindowKey::InternalOscilloscopeDiagramPanel : WindowKey::OscilloscopeDiagramPanel); };
        if (internal)
            frame->CreatePane(app::CommandPane::kInternalScope);
        else
            frame->CreatePane(app::CommandPane::kScope);
        // Without this start the check after the command would pass even if the scope pane had
        // never been there.
        ASSERT_TRUE(isScopePane());
        Menu(internal ? app::menu_id::kInternalOscilloscope : app::menu_id::kOscilloscope);
        EXPECT_FALSE(isScopePane());
        auto* pane = dynamic_cast<SchematicMainPanel*>(frame->GetCurrentPane());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetDocument(), nullptr) << "the empty schematic pane";
        EXPECT_EQ(ViewsNamed(internal ? "internalOscilOnline" : "oscilOnline"), 1u);
    }
}

// Each row states the whole effect of one text, and the parts it leaves blank are checked to stay
// as they were. A text can have a known name and still fail on its arguments: parameterpanel(1,2)
// sets the task text but keeps the pane, while parameterpanel(33) changes both.
TEST_F(CommandTest, CommandTextsReachTheirPaneWindowOrDialogAndNothingElse)
{
    struct Case {
        const char* text;
        const char* taskText;  // none: the task text stays
        bool newPane;
        const char* view;  // the tool window that opens, or none
        const std::type_info* dialog;
    };
    const Case cases[] = {
        {"parameterpanel(33)", "parameterpanel(33)", true, nullptr, nullptr},
        {"parameterpanel()", "parameterpanel()", false, nullptr, nullptr},
        {"parameterpanel(1,2)", "parameterpanel(1,2)", false, nullptr, nullptr},
        {"cockpit(1)", "cockpit(1)", false, nullptr, nullptr},
        {"cockpit()", "cockpit()", true, nullptr, nullptr},
        {"errorwindow()", nullptr, false, "errState", nullptr},
        {"errorwindow", nullptr, false, nullptr, nullptr},
        {"parameter(7)", nullptr, false, nullptr, &typeid(ParameterDialog)},
        {"parameter()", nullptr, false, nullptr, nullptr},
        {"schematic(x.xml)", nullptr, false, nullptr, &typeid(SchematicDialog)},
        {"Cockpit", nullptr, false, nullptr, nullptr},
        {"nosuchcommand(1)", nullptr, false, nullptr, nullptr},
    };
    // The rows run on one window in order, so each is measured against the state the row before
    // left. errorwindow() adds a view because it is the first to ask for errState; a repeat would
    // only restore that window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString taskBefore = frame->GetTaskBarController().GetTaskText();
        const MainPanel* paneBefore = frame->GetCurrentPane();
        const size_t viewsBefore = document->GetViews().size();
        dialogs.modalDialogs.clear();

        Post(c.text);

        EXPECT_EQ(frame->GetTaskBarController().GetTaskText(), c.taskText ? wxString(c.taskText) : taskBefore);
        EXPECT_EQ(frame->GetCurrentPane() != paneBefore, c.newPane);
        EXPECT_EQ(document->GetViews().size(), viewsBefore + (c.view ? 1 : 0));
        if (c.view) {
            EXPECT_NE(document->FindView(c.view), nullptr);
        }
        ASSERT_EQ(dialogs.modalDialogs.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            EXPECT_EQ(dialogs.modalDialogs[0].typeName, c.dialog->name());
        }
    }
    // The table ends on the cockpit pane, so the text is sent again to see that its number reaches
    // the pane's filter group.
    Post("parameterpanel(33)");
    auto* pane = dynamic_cast<ParameterMainPanel*>(frame->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetFilterGroup(), 33);
}

TEST_F(CommandTest, TheSchematicDialogShowsTheNamedLayoutWithTheDocument)
{
    // Runs while the dialog exists, in place of the person. A fatal check in here leaves just this
    // function, not the test.
    dialogs.onModal = [&](wxDialog& shown) {
        auto* dialog = dynamic_cast<SchematicDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetPane()->GetDocument(), document);
        EXPECT_NE(dialog->GetPane()->GetLayoutPath().find(L"welcome.xml"), std::wstring::npos);
    };
    Post("schematic(welcome.xml)");
    // Also proves that the checks above ran: with no dialog the function would never be called.
    ASSERT_EQ(dialogs.modalDialogs.size(), 1u);
    EXPECT_EQ(dialogs.modalDialogs[0].title, document->GetTitle() + " - Welcome : Inverter");
}

TEST_F(CommandTest, ScreenshotOfThePaybackLayout)
{
    const char* folder = std::getenv("ZK_PAYBACK_SCREENSHOTS");
    if (!folder)
        GTEST_SKIP() << "no screenshot folder";
    dialogs.onModal = [&](wxDialog& shown) {
        shown.SetSize(0, 0, 1000, 640);
        // Shown without a modal loop, so the function keeps control; the pumping gives the dialog
        // half a second to lay out and paint before the picture.
        shown.Show();
        zktest::Pump(std::chrono::milliseconds(500));
        zktest::TakeScreenshot(std::string(folder) + "/payback-layout.png");
        shown.Hide();
    };
    Post("schematic(amortisation.xml)");
    ASSERT_EQ(dialogs.modalDialogs.size(), 1u);
}

TEST_F(CommandTest, CommandDialogsOpenWithTheirCaptionAndNeverWithoutAPerson)
{
    Menu(MainFrame::kPaybackId);
    Menu(app::menu_id::kCommissioning);
    ASSERT_EQ(dialogs.modalDialogs.size(), 2u);
    EXPECT_EQ(dialogs.modalDialogs[0].typeName, typeid(ATBAmortisationDialog).name());
    EXPECT_EQ(dialogs.modalDialogs[0].title, "Payback");
    EXPECT_EQ(dialogs.modalDialogs[1].typeName, typeid(SelfCommissioning).name());
    EXPECT_EQ(dialogs.modalDialogs[1].title, document->GetUserReadableName() + " - Self Commissioning : " + wxTheApp->GetAppDisplayName());

    // The program's own dialogs: a quiet run shows nothing and does not wait.
    services.quiet = true;
    wxDialog dialog(frame, wxID_ANY, "Quiet");
    // The program's own implementation, not the recording one. Were it to enter the modal loop
    // here, nobody would end it and the test would hang.
    FrameDialogs program;
    EXPECT_EQ(program.RunModal(dialog), wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(CommandTest, ALanguageChangeRebuildsEveryMainWindowAndACancelNone)
{
    auto* second = new DravikDocument;
    manager.AddDocument(second);
    (new InverterViewMain)->OnCreate(second, 0);
    // Reads the frame from the view each time, because a rebuild gives the same document another
    // window.
    auto frameOf = [](wxDocument* shown) { return static_cast<wxView*>(shown->GetFirstView())->GetFrame(); };
    // Weak references turn null when their window is destroyed, so they can be tested afterwards,
    // where plain pointers would dangle.
    wxWeakRef<wxWindow> first(frameOf(document));
    wxWeakRef<wxWindow> other(frameOf(second));

    Menu(app::menu_id::kLanguage);
    EXPECT_EQ(dialogs.languageQuestions, 1);
    // Gives a rebuild that was merely queued time to happen; checking at once would miss it.
    zktest::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(frameOf(document), first.get());
    EXPECT_EQ(frameOf(second), other.get());

    dialogs.languageChosen = true;
    Menu(app::menu_id::kLanguage);
    // Old windows go away in a later event, hence the wait for both references to become null.
    EXPECT_TRUE(zktest::PumpUntil([&] { return !first && !other; })) << "both old windows closed";
    EXPECT_NE(dynamic_cast<MainFrame*>(frameOf(document)), nullptr);
    EXPECT_NE(dynamic_cast<MainFrame*>(frameOf(second)), nullptr);
    EXPECT_NE(frameOf(document), frameOf(second));
}

// Pictures of the language choice and a dialog over the main window, written to the folder ZK_COMMAND_SCREENSHOTS names; skipped
// without it.
TEST_F(CommandTest, ScreenshotsOfTheLanguageChoiceAndADialog)
{
    const char* folder = std::getenv("ZK_COMMAND_SCREENSHOTS");
    if (!folder)
        GTEST_SKIP() << "no screenshot folder";
    frame->SetSize(20, 20, 1000, 700);
    frame->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    const std::string base = folder;
    wxTimer timer;
    // The language dialog blocks in its own modal loop, so a timer running inside that loop has to
    // find it. Ticks before the dialog is up do nothing.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxDialog* dialog = zktest::ShownModalDialog()) {
            // Stopped first, because the pumping below would deliver further ticks and enter this
            // handler again.
            timer.Stop();
            zktest::Pump(std::chrono::milliseconds(300));
            zktest::TakeScreenshot(base + "/language-choice.png");
            dialog->EndModal(wxID_CANCEL);
        }
    });
    timer.Start(100);
    zkx::SelectLanguageDialog(frame);

    wxDialog dialog(frame, wxID_ANY, document->GetUserReadableName());
    zktest::ShowModalAndRun(dialog, [&] {
        zktest::Pump(std::chrono::milliseconds(300));
        zktest::TakeScreenshot(base + "/dialog.png");
        dialog.EndModal(wxID_CLOSE);
    });
}

} // namespace
