/*
 * Exercises the online and offline frames on a Dravik document whose settings store lies in a
 * temporary folder. The fixture installs the services and the store, then creates the document
 * with a port set; Make builds and shows the frames, which the fixture's destructor destroys if a
 * test has not. The tests change the document, its port or its data set, and read the result back
 * from the panels, the menu bar and the window geometry. The last one takes pictures and needs an
 * environment variable.
 */
#include "scope/oscilloscope_frame.h"

#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "scope/oscilloscope_control_panel.h"
#include "scope/oscilloscope_control_panel_online.h"
#include "scope/scope_diagram_panel.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A view that notes each time it is asked to close and refuses.
class RefusingView : public wxView {
public:
    int asked = 0;
    bool OnClose(bool) override
    {
        ++asked;
        return false;
    }
    // Pure virtual in wxView, so it must be defined although nothing is drawn.
    void OnDraw(wxDC*) override {}
};

class OscilloscopeFrameTest : public testing::Test {
protected:
    OscilloscopeFrameTest()
    {
        // Set returns the previous configuration object and gives up its ownership, hence the
        // delete. The new file lives in the test's own folder, so geometry remembered by one test
        // cannot reach the next.
        delete wxConfigBase::Set(new wxFileConfig("scope", "", (folder_.Path() / "settings.ini").string(), "",
                                                  wxCONFIG_USE_LOCAL_FILE));
        document_ = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<dravik::DravikDocumentCore>(shell, nullptr); });
        // The port has to be set before a frame is made, because the menu is built in the frame's
        // constructor and offers saving only with a port.
        document_->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    }
    ~OscilloscopeFrameTest() override
    {
        // Loops over a copy, since a top-level window that is deleted takes itself out of
        // wxTopLevelWindows.
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            window->Destroy();
        // Destroy only queues a top-level window for deletion. Pumping lets the frames'
        // destructors run here, while the document and the settings store they may need still
        // exist.
        zktest::Pump(50ms);
        // Set hands back the configuration installed in the constructor. Deleting it here, before
        // the members go, means the folder still exists if it writes its file.
        delete wxConfigBase::Set(nullptr);
    }

    // The frame has no parent and belongs to wx, not to the caller. Each one gets the same name,
    // which lets a reopened frame find the geometry of an earlier one.
    template <class Frame>
    Frame* Make(InverterDocument* document, wxView* view = nullptr)
    {
        auto* frame = new Frame(document, view, nullptr, "Oscilloscope", "frame");
        frame->Show();
        return frame;
    }

    // Member order matters: the installation refers to services_ and so follows it, and document_
    // comes last so that it is destroyed first, with the services still installed.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::TempFolder folder_{"scope-frame"};
    std::unique_ptr<InverterDocument> document_;
};

TEST_F(OscilloscopeFrameTest, PanelsSideBySideOnTheDocumentsDeviceDataSet)
{
    auto* online = Make<OscilloscopeFrameOnline>(document_.get());
    ASSERT_NE(online->GetControlPanel(), nullptr);
    ASSERT_NE(online->GetDiagram(), nullptr);
    EXPECT_EQ(online->GetControlPanel()->GetName(), "OscilloscopeControlPanelOnline");
    EXPECT_EQ(online->GetDiagram()->GetName(), "OscilloscopeDiagramPanel");
    EXPECT_TRUE(online->GetControlPanel()->IsShown());
    EXPECT_EQ(online->GetScopeData(), document_->Core().Scopes().FindDeviceScope());
    EXPECT_EQ(online->GetScopeData()->GetMaxNoOfSamples(), 393216u);
    EXPECT_LT(online->GetControlPanel()->GetPosition().x, online->GetDiagram()->GetPosition().x);
    EXPECT_EQ(online->GetName(), "frame");
    wxMenuBar* bar = online->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "Oscilloscope");
    EXPECT_EQ(bar->GetMenuLabelText(1), "Edit");
    EXPECT_NE(bar->FindItem(OscilloscopeFrame::kExitId), nullptr);
    EXPECT_NE(bar->FindItem(OscilloscopeFrame::kCopyId), nullptr);
    EXPECT_NE(bar->FindItem(6021), nullptr) << "saving needs a port";
    // 1.5 times the fitted height wide, 1.25 times high, but never beyond the
    // screen, where its lowest buttons would be out of reach.
    const wxSize size = online->GetSize();
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The frame's minimum height is taken as the fitted height from which both expected sides are
    // computed.
    const int fitted = online->GetMinSize().y;
    EXPECT_NEAR(size.x, std::min(fitted * 1.5, static_cast<double>(area.width)), 2);
    // On a screen area 1040 high, a fitted height of 800 gives 1000, and 900 gives 1040 instead of
    // 1125. A fitted height of 1100 stays 1100, because the minimum size outranks the screen. The
    // tolerance of 2 absorbs rounding.
    EXPECT_NEAR(size.y, std::max(fitted, std::min(static_cast<int>(fitted * 1.25), area.height)), 2);
    EXPECT_LE(size.y, std::max(fitted, area.height));

    // Without the port, the menu built for the next frame has no save item; the online frame keeps
    // the menu it already has.
    document_->Core().Connection().SetDevicePort(zkx::DevicePort());
    auto* offline = Make<OscilloscopeFrameOffline>(document_.get());
    ASSERT_NE(offline->GetControlPanel(), nullptr);
    EXPECT_EQ(offline->GetControlPanel()->GetName(), "OscilloscopeControlPanelOffline");
    EXPECT_EQ(offline->GetMenuBar()->FindItem(6021), nullptr) << "no save for a stored recording";
    EXPECT_NE(offline->GetMenuBar()->FindItem(6023), nullptr);
    // The offline height factor is 1.0, so the width is 1.5 times the actual height.
    EXPECT_NEAR(offline->GetSize().x, offline->GetSize().y * 1.5, 2);
}

TEST_F(OscilloscopeFrameTest, SaveAndExportOnlyForAnEndedRecording)
{
    auto* frame = Make<OscilloscopeFrameOnline>(document_.get());
    zkx::ScopeData& data = *frame->GetScopeData();
    wxMenuBar* bar = frame->GetMenuBar();
    for (int state = 0; state <= 4; ++state) {
        data.SetState(static_cast<zkx::ScopeData::ScopeState>(state));
        // Goes through the virtual UpdateMenus, the path a document update takes. Of the states 0
        // to 4, only 4 may enable the two commands.
        frame->UpdateFromDocument();
        EXPECT_EQ(bar->IsEnabled(6021), state == 4) << state;
        EXPECT_EQ(bar->IsEnabled(6023), state == 4) << state;
    }
}

TEST_F(OscilloscopeFrameTest, GeometryComesBackAfterReopening)
{
    auto* first = Make<OscilloscopeFrameOffline>(document_.get());
    ASSERT_TRUE(zktest::PumpUntil([&] { return first->IsShownOnScreen(); }));
    // Growing the frame keeps the new size above its minimum, which would otherwise override the
    // request.
    const wxSize larger = first->GetSize() + wxSize(40, 30);
    first->SetSize(wxRect(wxPoint(60, 40), larger));
    // The window system may apply a size later than the call, so the rectangle is read only once
    // the size has arrived.
    ASSERT_TRUE(zktest::PumpUntil([&] { return first->GetSize() == larger; }));
    const wxRect placed = first->GetRect();
    // Deleted directly instead of through Destroy: the destructor must save the geometry before
    // the second frame's constructor reads it.
    delete first;

    auto* second = Make<OscilloscopeFrameOffline>(document_.get());
    EXPECT_EQ(second->GetSize(), placed.GetSize());
    EXPECT_EQ(second->GetPosition(), placed.GetPosition());
}

TEST_F(OscilloscopeFrameTest, ExitAsksTheViewLikeTheCloseButton)
{
    auto* view = new RefusingView;
    auto* frame = Make<OscilloscopeFrameOffline>(document_.get(), view);
    // Turns null when the window is deleted, so the check below never touches a dead frame.
    wxWeakRef<wxWindow> alive(frame);
    wxCommandEvent exit(wxEVT_MENU, OscilloscopeFrame::kExitId);
    frame->GetEventHandler()->ProcessEvent(exit);
    EXPECT_EQ(view->asked, 1);
    // Passing false lets the close be vetoed, so the view's refusal counts.
    frame->Close(false);
    EXPECT_EQ(view->asked, 2);
    // A frame that had accepted the close would be deleted only during event handling; without
    // this the check would pass too early.
    zktest::Pump(50ms);
    EXPECT_TRUE(alive) << "the view refused";
    // The frame lives on until the fixture's destructor, so it must drop the view before the view
    // is deleted.
    frame->SetView(nullptr);
    delete view;
}

TEST_F(OscilloscopeFrameTest, WithoutADataSetTheFrameStaysEmpty)
{
    auto* online = Make<OscilloscopeFrameOnline>(nullptr);
    EXPECT_EQ(online->GetControlPanel(), nullptr);
    EXPECT_EQ(online->GetDiagram(), nullptr);
    // The menu bar exists even here, because the base constructor builds it before any data set is
    // asked for.
    EXPECT_NE(online->GetMenuBar(), nullptr);
    // This call and the next have no result to check; they must simply cope with null panel and
    // data pointers.
    online->UpdateFromDocument();
    online->SaveSettings();
    auto* offline = Make<OscilloscopeFrameOffline>(nullptr);
    EXPECT_EQ(offline->GetControlPanel(), nullptr);
}

TEST_F(OscilloscopeFrameTest, LosingTheDocumentStopsTheWindowsUsingIt)
{
    auto* frame = Make<OscilloscopeFrameOnline>(document_.get());
    frame->SetDocument(nullptr);
    EXPECT_EQ(frame->GetDiagram()->GetScopeData(), nullptr);
    EXPECT_EQ(frame->GetControlPanel()->GetScopeData(), nullptr);
    EXPECT_EQ(frame->GetControlPanel()->GetDocument(), nullptr);
    // A timer tick and a save after the loss must not reach for the old document or its data.
    frame->GetControlPanel()->OnTimer();
    frame->SaveSettings();

    auto* offline = Make<OscilloscopeFrameOffline>(document_.get());
    offline->SetDocument(nullptr);
    EXPECT_EQ(offline->GetDiagram()->GetDocument(), nullptr);
    EXPECT_EQ(offline->GetControlPanel()->GetScopeData(), nullptr);
    // Both frames go after their document, as when it closes first.
    document_.reset();
    frame->Destroy();
    offline->Destroy();
    // Runs the queued deletions inside the test, so the destructors are known to work with the
    // document already gone.
    zktest::Pump(50ms);
}

// Pictures of the online frame during a recording of two signals and after
// its stop, and of the offline frame, written to the folder
// ZK_SCOPE_SCREENSHOTS names; skipped without it.
TEST_F(OscilloscopeFrameTest, ScreenshotsOfARecording)
{
    const char* folder = std::getenv("ZK_SCOPE_SCREENSHOTS");
    if (!folder)
        GTEST_SKIP() << "no screenshot folder";
    zkx::InverterDocumentCore& core = document_->Core();
    for (uint32_t id : {0x60068u, 0x6004Bu})
        core.GetParameters()->CreateAndSet(id, L"value", 0.0, zk::PropertySetMode::kCreateOrStore, nullptr);
    core.GetParameters()->CreateAndSet(0x60068, L"label", std::wstring(L"Speed"), zk::PropertySetMode::kCreateOrStore,
                                       nullptr);
    core.GetParameters()->CreateAndSet(0x6004B, L"label", std::wstring(L"Current"),
                                       zk::PropertySetMode::kCreateOrStore, nullptr);
    // Requested with the same figures the frame uses, so that the frame made below shows the data
    // set changed through this reference.
    zkx::ScopeData& data = core.Scopes().GetDeviceScope(393216, 4);
    data.SetState(zkx::ScopeData::eScopeWaitForMotor);
    auto* frame = Make<OscilloscopeFrameOnline>(document_.get());
    frame->SetPosition(wxPoint(0, 0));
    frame->GetControlPanel()->OnTimer();
    data.SetSampleInterval(0.02);
    data.SetDuration(2);
    data.SetState(zkx::ScopeData::eScopeRunning);
    data.GetRawData().AccessSampleRing([&](zk::SampleRingBuffer& ring) {
        // Sixty rows at an interval of 0.02 reach 59 * 0.02 = 1.18, short of the duration of 2,
        // which suits a recording still running.
        for (int n = 0; n < 60; ++n) {
            double row[2] = {8 * std::sin(n * 0.1), 1.5 * std::cos(n * 0.05)};
            ring.AddAt(row, int64_t{n} * 200000);
        }
        return 0;
    });
    // Ticked by hand, so the panel takes up the new state without waiting for its own timer.
    frame->GetControlPanel()->OnTimer();
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    zktest::Pump(600ms);
    const std::string base = folder;
    EXPECT_TRUE(zktest::TakeScreenshot(base + "/scope-online-recording.png"));
    data.SetState(zkx::ScopeData::eScopePaused);
    frame->GetControlPanel()->OnTimer();
    frame->UpdateMenus();
    zktest::Pump(600ms);
    EXPECT_TRUE(zktest::TakeScreenshot(base + "/scope-online-stopped.png"));
    frame->Destroy();
    // Cleared before the offline frame is made, so that its menu comes without the save item, as
    // for a stored recording.
    document_->Core().Connection().SetDevicePort(zkx::DevicePort());
    auto* offline = Make<OscilloscopeFrameOffline>(document_.get());
    offline->SetPosition(wxPoint(0, 0));
    ASSERT_TRUE(zktest::PumpUntil([&] { return offline->IsShownOnScreen(); }));
    zktest::Pump(600ms);
    EXPECT_TRUE(zktest::TakeScreenshot(base + "/scope-offline.png"));
}

} // namespace
