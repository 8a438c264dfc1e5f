/*
 * Tests the simulation pane on a real frame, with a document whose core is a fake. The fixture
 * shows the frame and then makes the document; a test puts its values in before it makes the pane,
 * whose columns are checked straight after construction. The fake core notes every mode change as
 * a text, which the tests fetch with TakeHooks to see what a button press reached. A pane made on
 * the document is detached with SetDocument(nullptr) before it is destroyed, and the document
 * itself outlives the frame.
 */
#include "diagnostics/diagnostics_windows.h"
#include "diagnostics/simulation_panes.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "model/fake_family_document_test_support.h"
#include "feature_base/items/control_item.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Group 0x22 of the document answers the ids the test sets.
class SimulationDocument : public zktest::FakeFamilyDocument {
public:
    using FakeFamilyDocument::FakeFamilyDocument;
    // Notes the call and answers true without queueing anything; no reply follows, so the token
    // goes unused.
    bool InitSimulation(zkx::ReplyToken) override
    {
        hooks.push_back("init simulation");
        return true;
    }
    bool ResetSimulation(zkx::ReplyToken) override
    {
        hooks.push_back("reset simulation");
        return true;
    }
};

struct SimulationPane : ::testing::Test {
    void SetUp() override
    {
        main = zkx::test::ShowFrame(wxSize(700, 500));
        // A failed assertion here skips the test body, but TearDown still runs and destroys the
        // frame.
        ASSERT_TRUE(zkx::test::WaitShown(main));
        document = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<SimulationDocument>(shell); });
    }
    void TearDown() override
    {
        // Destroy only marks a top-level window for deletion, so the event loop must run for a
        // moment to carry it out. The document is a member and still exists at that time.
        main->Destroy();
        zktest::Pump(20ms);
    }
    // The unchecked cast holds because the factory in SetUp makes no other kind of core.
    SimulationDocument& Core() { return static_cast<SimulationDocument&>(document->Core()); }
    // Ids count up from 0x220001 and value i is i itself, so 1200 values end at 0x2204B0, still in
    // group 0x22.
    void PutValues(int count)
    {
        for (int i = 0; i < count; ++i) {
            const zkx::NativeID id = 0x220001 + static_cast<zkx::NativeID>(i);
            Core().Put(id, L"label", zk::VariantValue(std::wstring(L"Sim")));
            Core().Put(id, L"value", zk::VariantValue(int32_t{i}));
            Core().Put(id, L"prec", zk::VariantValue(int32_t{0}));
            Core().Put(id, L"unit", zk::VariantValue(std::wstring()));
        }
    }
    // The item count of each column, left to right.
    static std::vector<size_t> Columns(const SimulationMainPanel& pane)
    {
        std::vector<size_t> heights;
        std::vector<int> lefts;
        for (const ControlItem* item : pane.GetControlItems()) {
            const int x = item->GetPosition().x;
            // A column starts wherever x differs from the item before. This relies on the items
            // being listed column by column: a return to an earlier x would count as a further
            // column and fail the comparison.
            if (lefts.empty() || lefts.back() != x) {
                lefts.push_back(x);
                heights.push_back(0);
            }
            ++heights.back();
        }
        return heights;
    }

    // Members are destroyed in reverse order, so the document goes while the services are still
    // installed.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    wxFrame* main = nullptr;
    std::unique_ptr<InverterDocument> document;
};

TEST_F(SimulationPane, ValuesFillColumnsOfFiveHundredBeforeTheButtonBar)
{
    PutValues(1200);
    auto* pane = new SimulationMainPanel(document.get(), main);
    EXPECT_TRUE(pane->UsesRefreshTimer());
    EXPECT_EQ(Columns(*pane), (std::vector<size_t>{500, 500, 200}));
    ASSERT_NE(pane->GetButtonBar(), nullptr);
    // The last item lies in the rightmost column, so the bar is right of them all if it is right
    // of this one.
    EXPECT_GT(pane->GetButtonBar()->GetPosition().x, pane->GetControlItems().back()->GetPosition().x);
    pane->SetDocument(nullptr);
    pane->Destroy();
}

TEST_F(SimulationPane, ColumnsAndButtonBarShareOneFramedArea)
{
    PutValues(3);
    auto* pane = new SimulationMainPanel(document.get(), main);
    // Shown as the main window docks it.
    pane->GetHostWindow()->SetSize(main->GetClientSize());
    pane->GetHostWindow()->Show();
    pane->Show();
    pane->GetHostWindow()->Layout();
    ASSERT_TRUE(zkx::test::WaitShown(pane));
    // Between the last column and the bar the pane's own background shows, not its gradient.
    const wxPoint bar = pane->GetButtonBar()->GetPosition();
    // The sampled point is 4 pixels left of the bar and 4 below its top edge, in the pane's
    // coordinates.
    EXPECT_TRUE(zkx::test::WaitForPixel(pane, bar.x - 4, bar.y + 4, MainPanelWithGradient::kBackground, 1))
        << zkx::test::ReadPixel(pane, bar.x - 4, bar.y + 4).GetAsString(wxC2S_CSS_SYNTAX);
    pane->SetDocument(nullptr);
    pane->Destroy();
}

TEST_F(SimulationPane, ButtonsFollowTheLinkAndQueueTheModeChanges)
{
    auto* pane = new SimulationMainPanel(document.get(), main);
    // Without values there are no items, yet the bar is made; its buttons are off because no
    // thread runs yet.
    EXPECT_TRUE(pane->GetControlItems().empty());
    SimulationPanel* bar = pane->GetButtonBar();
    wxWindow* init = bar->FindWindow(SimulationPanel::kInitId);
    wxWindow* reset = bar->FindWindow(SimulationPanel::kResetId);
    EXPECT_FALSE(init->IsEnabled());
    EXPECT_FALSE(reset->IsEnabled());

    ASSERT_TRUE(Core().StartThread());
    // The buttons change on the bar's own timer, so the test has to pump events; 2 s leaves room
    // for ten ticks of 200 ms.
    ASSERT_TRUE(zktest::PumpUntil([&] { return init->IsEnabled() && reset->IsEnabled(); }, 2s));
    // Init is pressed twice to show that a repeated press is passed on and not merged with the
    // first.
    for (int id : {SimulationPanel::kInitId, SimulationPanel::kInitId, SimulationPanel::kResetId}) {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(bar->FindWindow(id));
        bar->FindWindow(id)->ProcessWindowEvent(press);
    }
    EXPECT_EQ(Core().TakeHooks(), (std::vector<std::string>{"init simulation", "init simulation", "reset simulation"}));

    Core().Link().DestroyComThread(50, 50);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !init->IsEnabled() && !reset->IsEnabled(); }, 2s));

    // Without a document the buttons do nothing.
    pane->SetDocument(nullptr);
    // Drops what was noted so far, so that the check below sees this press alone.
    Core().TakeHooks();
    wxCommandEvent press(wxEVT_BUTTON, SimulationPanel::kInitId);
    // Sent to the bar itself, so the state of the button plays no part.
    bar->ProcessWindowEvent(press);
    EXPECT_TRUE(Core().TakeHooks().empty());
    pane->Destroy();
}

TEST_F(SimulationPane, TheWindowTableMakesItAndByNameItIsEmpty)
{
    WindowMakers makers;
    AddDiagnosticsWindows(makers);
    WindowRequest request;
    request.document = document.get();
    request.parent = main;
    MainPanel* made = makers.MakePane(WindowKey::SimulationMainPanel, request);
    ASSERT_NE(dynamic_cast<SimulationMainPanel*>(made), nullptr);
    made->SetDocument(nullptr);
    made->Destroy();

    // By name the default constructor runs, without document or parent. No window owns the result,
    // so the test holds it.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("SimulationMainPanel"));
    auto* empty = dynamic_cast<SimulationMainPanel*>(byName.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetButtonBar(), nullptr);
    EXPECT_TRUE(empty->GetControlItems().empty());
}

} // namespace
