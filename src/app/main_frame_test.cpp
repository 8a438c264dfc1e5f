#include "app/main_frame.h"
#include "app/main_frame_windows.h"

#include "app/panes/main_panel_connect.h"
#include "app/panes/pane_test_support.h"
#include "app/panes/schematic_main_panel.h"
#include "panels/actual_values/actual_values_main_panel.h"
#include "panels/control/control_main_panel.h"
#include "app/program_window_makers.h"
#include "commissioning/developer_main_panel.h"
#include "diagnostics/device_utilization_main_panel.h"
#include "diagnostics/error_state_main_panel.h"
#include "diagnostics/multipump_main_panel.h"
#include "diagnostics/simulation_panes.h"
#include "shell/inverter_view.h"
#include "scope/oscilloscope_frame.h"
#include "parameters/parameter_main_panel.h"
#include "scope/internal_oscilloscope_frames.h"
#include "scope/scope_diagram_panel.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/app/version_text.h"
#include "zk/language/language_tables.h"
#include "zk/text_encoding/utf8.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/controls/status_bar.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/docview/document.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A document whose save question is answered by the test, which may also
// close the frame again while the question is open.
class QuestionDocument : public zkx::Document {
public:
    bool OnSaveModified() override
    {
        ++questions_;
        if (duringQuestion_)
            duringQuestion_();
        return answer_;
    }

    bool answer_ = false;
    int questions_ = 0;
    std::function<void()> duringQuestion_;
};

// An oscilloscope tool window that notes, in order, when it stores its
// settings and when it is asked to close.
template <class ScopeFrame>
class RecordingScopeFrame : public ScopeFrame {
public:
    RecordingScopeFrame(InverterDocument* document, wxView* view, std::vector<std::string>& steps)
        : ScopeFrame(document, view, nullptr, "scope", "frame"), steps_(steps)
    {
        this->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            steps_.push_back("close");
            event.Skip();
        });
    }
    void SaveSettings() override { steps_.push_back("save"); }

private:
    std::vector<std::string>& steps_;
};

class MainFrameTest : public testing::Test {
protected:
    MainFrameTest() { manager_.AddFileToHistory("/tmp/recent.ziv"); }

    MainFrame* MakeFrame()
    {
        auto* frame = new MainFrame(&manager_, nullptr, wxID_ANY, "ignored");
        frame->Show();
        return frame;
    }

    // The document the frame shows; the manager owns it.
    QuestionDocument* Attach(MainFrame& frame)
    {
        auto* document = new QuestionDocument;
        manager_.AddDocument(document);
        document->Modify(true);
        frame.SetDocument(document);
        return document;
    }

    // A document of the panes' fake family that the manager owns.
    InverterDocument* AttachInverterDocument(MainFrame& frame)
    {
        InverterDocument* document = panes_test::MakeDocument().release();
        manager_.AddDocument(document);
        frame.SetDocument(document);
        return document;
    }

    // Frames go before the manager they name.
    static void DestroyAndWait(wxWeakRef<MainFrame>& frame)
    {
        frame->Destroy();
        EXPECT_TRUE(zktest::PumpUntil([&] { return !frame; }));
    }

    static int CentrePanes(MainFrame& frame)
    {
        int count = 0;
        wxAuiPaneInfoArray& panes = frame.GetAuiManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            count += panes[i].dock_direction == wxAUI_DOCK_CENTER ? 1 : 0;
        return count;
    }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    zkx::DocManager manager_;
};

TEST_F(MainFrameTest, ConstructionFacts)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    EXPECT_EQ(frame->GetTitle(), wxString("Inverter ") + wxString(zk::FileVersionText()));
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetClassInfo()->GetClassName(), wxString("MainFrame"));
    EXPECT_EQ(frame->GetMinSize(), wxSize(700, 500));
    EXPECT_EQ(frame->GetSize(), wxSize(1000, 700));
    EXPECT_TRUE(frame->GetTicks().GetTimer().IsRunning());
    EXPECT_EQ(frame->GetTicks().GetTimer().GetId(), MainFrame::kTimerId);
    EXPECT_EQ(frame->GetTicks().GetTimer().GetInterval(), 1000);
    EXPECT_EQ(frame->GetAuiManager().GetFlags(), MainFrame::kAuiFlags);
    EXPECT_TRUE(frame->GetToolTipText().empty());
    auto* statusBar = dynamic_cast<zkx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(statusBar->GetConnectionState(), 0);
    ASSERT_NE(frame->GetRecentFilesMenu(), nullptr);
    ASSERT_EQ(frame->GetRecentFilesMenu()->GetMenuItemCount(), 1u);
    EXPECT_TRUE(frame->GetRecentFilesMenu()->FindItemByPosition(0)->GetItemLabelText().Contains("recent.ziv"));
    EXPECT_NE(frame->GetMenuBar()->FindItem(wxID_ABOUT), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_ABOUT)->GetItemLabelText(), "About Inverter");

    wxObject* byName = wxCreateDynamicObject("MainFrame");
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(dynamic_cast<MainFrame*>(byName), nullptr);
    delete byName;
    DestroyAndWait(frame);
}

TEST_F(MainFrameTest, GeometryComesBackUnlessItIsOffTheDisplay)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    frame->SetSize(wxRect(40, 60, 900, 640));
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->GetSize() == wxSize(900, 640); }));
    DestroyAndWait(frame);

    frame = MakeFrame();
    EXPECT_EQ(frame->GetSize(), wxSize(900, 640));
    EXPECT_EQ(frame->GetPosition(), wxPoint(40, 60));
    // The bar switches count as shown until they were stored otherwise.
    bool sideBar = false;
    EXPECT_TRUE(zkx::ReadWindowBool(frame.get(), "WndSideBar", sideBar));
    EXPECT_TRUE(sideBar);
    const wxString group = zkx::GetWindowConfigPath(frame.get());
    DestroyAndWait(frame);

    wxConfigBase::Get()->Write(group + "/XPosition", 5000);
    frame = MakeFrame();
    EXPECT_EQ(frame->GetSize(), wxSize(1000, 700));
    DestroyAndWait(frame);
}

TEST_F(MainFrameTest, AnUnattendedRunLeavesTheStoredGeometryAlone)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    frame->SetSize(wxRect(40, 60, 900, 640));
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->GetSize() == wxSize(900, 640); }));
    DestroyAndWait(frame);

    // A batch run without anything to do closes its window at the first idle
    // time, whatever was moved before.
    services_.batchMode = true;
    frame = MakeFrame();
    frame->SetSize(wxRect(10, 20, 760, 540));
    EXPECT_TRUE(zktest::PumpUntil([&] { return !frame; }));
    services_.batchMode = false;

    services_.quiet = true;
    frame = MakeFrame();
    frame->SetSize(wxRect(10, 20, 760, 540));
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->GetSize() == wxSize(760, 540); }));
    DestroyAndWait(frame);
    services_.quiet = false;
    frame = MakeFrame();
    EXPECT_EQ(frame->GetSize(), wxSize(900, 640));
    EXPECT_EQ(frame->GetPosition(), wxPoint(40, 60));
    DestroyAndWait(frame);
}

TEST_F(MainFrameTest, CloseWithoutDocumentDestroys)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(zktest::PumpUntil([&] { return !frame; }));
}

TEST_F(MainFrameTest, AbortedSaveQuestionKeepsTheWindowAndAsksAgain)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    QuestionDocument* document = Attach(*frame);
    EXPECT_FALSE(frame->Close());
    zktest::Pump(50ms);
    ASSERT_TRUE(frame);
    EXPECT_EQ(document->questions_, 1);
    EXPECT_FALSE(frame->Close());
    EXPECT_EQ(document->questions_, 2);
    ASSERT_TRUE(frame);

    document->answer_ = true;
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(zktest::PumpUntil([&] { return !frame; }));
}

TEST_F(MainFrameTest, CloseDuringTheQuestionLeavesTheFrameUntilTheQuestionReturns)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    QuestionDocument* document = Attach(*frame);
    bool aliveAfterSecondClose = false;
    document->duringQuestion_ = [&] {
        frame->Close();
        zktest::Pump(20ms);
        aliveAfterSecondClose = frame && !frame->IsBeingDeleted();
    };
    EXPECT_FALSE(frame->Close());
    EXPECT_TRUE(aliveAfterSecondClose);
    zktest::Pump(50ms);
    ASSERT_TRUE(frame);

    // A forced close during the question ends the frame once it returned.
    document->duringQuestion_ = [&] {
        frame->Close(true);
        aliveAfterSecondClose = frame && !frame->IsBeingDeleted();
    };
    frame->Close(true);
    EXPECT_TRUE(aliveAfterSecondClose);
    EXPECT_TRUE(zktest::PumpUntil([&] { return !frame; }));
}

TEST_F(MainFrameTest, EachPaneLeavesOneCentrePane)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    const std::vector<std::pair<std::function<void()>, const wxClassInfo*>> creators = {
        {[&] { frame->CreateConnectPane(); }, wxCLASSINFO(MainPanelConnect)},
        {[&] { frame->CreatePane(app::CommandPane::kEmptySchematic); }, wxCLASSINFO(SchematicMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kParameter, 3); }, wxCLASSINFO(ParameterMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kActualValues); }, wxCLASSINFO(ActualValuesMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kErrorState); }, wxCLASSINFO(ErrorStateMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kControl); }, wxCLASSINFO(ControlMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kDeveloper); }, wxCLASSINFO(DeveloperMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kSimulation); }, wxCLASSINFO(SimulationMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kDeviceUtilization); }, wxCLASSINFO(DeviceUtilizationMainPanel)},
        {[&] { frame->CreatePane(app::CommandPane::kMultiPump); }, wxCLASSINFO(MultiPumpMainPanel)},
        {[&] { frame->CreateLogPane(); }, nullptr},
    };
    for (const auto& [create, classInfo] : creators) {
        create();
        zktest::Pump(10ms);
        ASSERT_NE(frame->GetCurrentPane(), nullptr);
        if (classInfo) {
            EXPECT_TRUE(frame->GetCurrentPane()->IsKindOf(classInfo)) << classInfo->GetClassName();
        }
        EXPECT_EQ(CentrePanes(*frame), 1);
    }
    DestroyAndWait(frame);
}

TEST_F(MainFrameTest, FirstIdleShowsTheWelcomeSchematic)
{
    wxWeakRef<MainFrame> frame(MakeFrame());
    ASSERT_TRUE(zktest::PumpUntil([&] { return !frame->IsFirstIdle(); }));
    auto* pane = dynamic_cast<SchematicMainPanel*>(frame->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetLayoutPath().ends_with(L"schematics/welcome.xml"));
    EXPECT_EQ(pane->GetName(), "Welcome");
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(CentrePanes(*frame), 1);
    // The lamp's tool tip waits for the first idle, and is there after it.
    auto* statusBar = dynamic_cast<zkx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(statusBar->GetLampToolTip(), "No device");
    DestroyAndWait(frame);
}

TEST_F(MainFrameTest, ScopePanesNeedADocumentAndTakeThePlaceOfItsToolWindow)
{
    struct Case {
        std::function<void(MainFrame&)> create;
        const char* viewName;
        int32_t frameType;
        const wxClassInfo* paneClass;
        const char* paneName;
        uint32_t samples;
        std::function<zkx::ScopeData*(InverterDocument&)> data;
        std::function<bool(const MainFrame&)> isItsPane;
    };
    const Case cases[] = {
        {[](MainFrame& frame) { frame.CreatePane(app::CommandPane::kScope); }, "oscilOnline", InverterView::Oscilloscope,
         wxCLASSINFO(OscilloscopeDiagramPanel), "Scope", 393216,
         [](InverterDocument& document) { return document.Core().Scopes().FindDeviceScope(); },
         [](const MainFrame& frame) { return frame.GetCurrentPaneKey() == WindowKey::OscilloscopeDiagramPanel; }},
        {[](MainFrame& frame) { frame.CreatePane(app::CommandPane::kInternalScope); }, "internalOscilOnline",
         InverterView::InternalOscilloscope, wxCLASSINFO(InternalOscilloscopeDiagramPanel), "InternalScope", 2000,
         [](InverterDocument& document) { return document.Core().Scopes().FindInternalScope(); },
         [](const MainFrame& frame) { return frame.GetCurrentPaneKey() == WindowKey::InternalOscilloscopeDiagramPanel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewName);
        wxWeakRef<MainFrame> frame(MakeFrame());
        frame->CreateConnectPane();
        MainPanel* before = frame->GetCurrentPane();
        c.create(*frame);
        EXPECT_EQ(frame->GetCurrentPane(), before) << "no document, no change";

        InverterDocument* document = AttachInverterDocument(*frame);
        // The document's own view keeps it open when the tool window goes.
        (new InverterView)->SetDocument(document);
        std::vector<std::string> steps;
        auto* view = new InverterView(c.frameType);
        view->SetDocument(document);
        view->SetViewName(c.viewName);
        if (c.frameType == InverterView::Oscilloscope)
            new RecordingScopeFrame<OscilloscopeFrame>(document, view, steps);
        else
            new RecordingScopeFrame<InternalOscilloscopeFrame>(document, view, steps);
        ASSERT_EQ(document->FindView(c.viewName), view);

        c.create(*frame);
        EXPECT_EQ(steps, (std::vector<std::string>{"save", "close"}));
        EXPECT_EQ(document->FindView(c.viewName), nullptr);
        MainPanel* pane = frame->GetCurrentPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->IsKindOf(c.paneClass));
        EXPECT_EQ(pane->GetName(), c.paneClass->GetClassName());
        EXPECT_EQ(pane->GetDocument(), document);
        EXPECT_TRUE(c.isItsPane(*frame));
        EXPECT_EQ(frame->GetAuiManager().GetPane(pane->GetHostWindow()).name, c.paneName);
        EXPECT_EQ(CentrePanes(*frame), 1);
        const zkx::ScopeData* data = c.data(*document);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetMaxNoOfSamples(), c.samples);
        EXPECT_EQ(data->GetNoOfChannels(), 4u);

        frame->CreateConnectPane();
        EXPECT_FALSE(c.isItsPane(*frame));
        EXPECT_FALSE(CloseToolWindow(*frame, c.viewName)) << "the tool window is gone";
        // Without the document's main view nobody takes the pane off the
        // document before the close deletes it.
        frame->RemovePane();
        frame->Close(true);
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->GetTicks().GetTimer().IsRunning()) << "no tick may reach for the closed document";
        EXPECT_TRUE(zktest::PumpUntil([&] { return !frame; }));
    }
}

// Records what the language tables report instead of showing it.
class QuietLanguageMessages : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring& text, const std::vector<std::wstring>* details) override
    {
        shown.push_back(text);
        if (details)
            shown.insert(shown.end(), details->begin(), details->end());
    }
    std::string Joined() const
    {
        std::string all;
        for (const std::wstring& line : shown)
            all += zk::WideToUtf8(line) + "\n";
        return all;
    }
    std::vector<std::wstring> shown;
};

TEST_F(MainFrameTest, WelcomeLayoutFollowsTheLanguage)
{
    QuietLanguageMessages messages;
    ASSERT_TRUE(zk::TheLanguageTables().LoadLanguage(L"de_DE", messages));
    wxWeakRef<MainFrame> frame(MakeFrame());
    frame->ShowWelcome();
    auto* pane = dynamic_cast<SchematicMainPanel*>(frame->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetLayoutPath().ends_with(L"schematics/welcome.de_DE.xml"));
    EXPECT_EQ(pane->GetName(), "Willkommen");
    DestroyAndWait(frame);

    EXPECT_TRUE(zk::TheLanguageTables().LoadLanguage(L"en_US", messages));
    zk::ClearOtherTranslations();
    zk::ClearBrandTranslations();
    EXPECT_TRUE(messages.shown.empty()) << messages.Joined();
}

} // namespace
